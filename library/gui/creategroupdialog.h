#ifndef QUILLON_GUI_CREATEGROUPDIALOG_H
#define QUILLON_GUI_CREATEGROUPDIALOG_H

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks for the name and the description of a new user group. It checks
// nothing: the caller reads both values after acceptance and decides.
class CreateGroupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateGroupDialog(QWidget* parent = nullptr);
    ~CreateGroupDialog() override;

    // Both without leading and trailing white space.
    QString getGroupName() const;
    QString getGroupDescription() const;
    // Fills both fields again with what was typed before, when a creation
    // the server did not make asks once more.
    void showTyped(const QString& name, const QString& description);

protected:
    QLabel* m_groupNameLabel;
    QLabel* m_groupDescriptionLabel;
    QLineEdit* m_groupNameLineEdit;
    QLineEdit* m_groupDescriptionLineEdit;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
