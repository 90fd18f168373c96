#ifndef QUILLON_CLIENT_DIALOG_DOCUMENTEDITOROPTIONSDIALOG_H
#define QUILLON_CLIENT_DIALOG_DOCUMENTEDITOROPTIONSDIALOG_H

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLayout;
class QRadioButton;
class QWidget;

// Where the document editor puts its three tool bars and two docks, which of
// them it shows, and whether a tool-bar break follows a tool bar. The values
// live in the settings store under "DocumentEditor/Options/..."; the dialog
// writes them only when Save is pressed, and Reset changes only the controls.
class DocumentEditorOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentEditorOptionsDialog(QWidget* parent = nullptr);
    ~DocumentEditorOptionsDialog() override;

public slots:
    void accepted();
    void rejected();
    void clicked(QAbstractButton* button);

private:
    // The controls of one group; a dock has no break, the revision history
    // no display box.
    struct Group
    {
        QGroupBox* box = nullptr;
        QCheckBox* display = nullptr;
        QRadioButton* left = nullptr;
        QRadioButton* right = nullptr;
        QRadioButton* top = nullptr;
        QRadioButton* bottom = nullptr;
        QCheckBox* breakAfter = nullptr;
    };

    Group makeGroup(const QString& title, bool display, bool breakAfter);
    void reset();
    QLayout* getLayout();
    void initDisplayOptions();
    void initAreaOptions();
    void initBreakOptions();
    void saveDisplayOptions();
    void saveAreaOptions();
    void saveBreakOptions();

    Group m_standardToolBar;
    Group m_formattingToolBar;
    Group m_iconToolBar;
    Group m_urlAttachmentsDockWidget;
    Group m_revisionHistoryDockWidget;
    QDialogButtonBox* m_buttonBox;
};

#endif
