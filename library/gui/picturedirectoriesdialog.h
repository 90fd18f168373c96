#ifndef QUILLON_GUI_PICTUREDIRECTORIESDIALOG_H
#define QUILLON_GUI_PICTUREDIRECTORIESDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
class QWidget;

// Edits a list of picture directories: add, edit and remove entries. The
// dialog neither reads nor writes the settings: the caller fills the list
// before running it and reads it back after it was accepted. Every directory
// is listed once.
class PictureDirectoriesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PictureDirectoriesDialog(QWidget* parent);
    ~PictureDirectoriesDialog() override;

    // The list itself; the caller may fill and read it directly.
    QListWidget* getDirectoryListWidget() const;

    // Fills the list the usual way: the home picture directory, when given,
    // first and greyed out (it cannot be selected, edited or removed), then
    // the stored directories in order, each once.
    void setPictureDirectories(const QString& homePictureDirectory, const QStringList& directories);
    // Every listed directory in list order except the home picture directory,
    // which is searched anyway and so never belongs in the stored list.
    QStringList getPictureDirectories() const;

public slots:
    void addDirectory();
    void editDirectory();
    void removeDirectory();

private:
    void initializeWidgets();
    void initializeLayout();
    bool isListed(const QString& directory) const;

    QListWidget* m_directoryListWidget;
    QPushButton* m_addPushButton;
    QPushButton* m_editPushButton;
    QPushButton* m_removePushButton;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
    QString m_homePictureDirectory;
};

#endif
