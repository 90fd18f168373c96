#ifndef QUILLON_CLIENT_WIZARD_SELECTFOLDERKEYUSERWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTFOLDERKEYUSERWIZARDPAGE_H

#include <QList>
#include <QWizardPage>

class OutOfDateBar;
class QListWidgetItem;
class SelectUsersWidget;

// Who receives a copy of the new folder key: the user picker, less every
// user who already holds a key to the folder, learnt from the server while
// the wizard is built. The parent must be a wizard that is a
// FolderKeyWizardTarget; any other parent leaves the picker without
// exclusions. When the holders cannot be listed the page says so and the
// picker works as usual.
class SelectFolderKeyUserWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectFolderKeyUserWizardPage(QWidget* parent);
    ~SelectFolderKeyUserWizardPage() override;

    // Back keeps the selection.
    void cleanupPage() override;
    // Next needs at least one chosen user.
    bool isComplete() const override;

    // The picker's chosen users, in list order.
    QList<QListWidgetItem*> selectedItems() const;

    // Public so that a caller can pre-select users before the wizard runs.
    SelectUsersWidget* selectUsersWidget;

private slots:
    void setMode(int mode);

private:
    void initializeWindow();
    void initializeWidgets();

    // Above the picker while the holders could not be listed.
    OutOfDateBar* m_holdersNotListedBar;
};

#endif
