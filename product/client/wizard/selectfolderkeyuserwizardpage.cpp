/*
 * Works like the document-key user page, but passes keyholders::OfFolder to the exclusion
 * callback. The folder id comes from the parent when it is a FolderKeyWizardTarget, and is 0
 * otherwise. The id and the cast result are captured by value in the callback given to
 * keyholders::LeaveOut. SelectUsersWidget::setMode is routed to setMode so that the wizard
 * re-checks isComplete.
 */
#include "selectfolderkeyuserwizardpage.h"

#include <QListWidgetItem>
#include <QPixmap>

#include "folderkeywizardtarget.h"
#include "keyholders.h"
#include "outofdatebar.h"
#include "selectuserswidget.h"

SelectFolderKeyUserWizardPage::SelectFolderKeyUserWizardPage(QWidget* parent)
    : QWizardPage(parent), selectUsersWidget(new SelectUsersWidget(this)), m_holdersNotListedBar(new OutOfDateBar(this))
{
    initializeWindow();
    initializeWidgets();
}

SelectFolderKeyUserWizardPage::~SelectFolderKeyUserWizardPage() = default;

void SelectFolderKeyUserWizardPage::initializeWindow()
{
    setTitle(tr("SelectFolderKeyUserWizardPageTitle"));
    setSubTitle(tr("SelectFolderKeyUserWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/users.png")));
    keyholders::Install(this, selectUsersWidget, m_holdersNotListedBar);
}

void SelectFolderKeyUserWizardPage::initializeWidgets()
{
    const auto* wizard = dynamic_cast<const FolderKeyWizardTarget*>(parent());
    const int id = wizard != nullptr ? wizard->getFolderId() : 0;
    keyholders::LeaveOut(selectUsersWidget, m_holdersNotListedBar, tr("KeyHoldersNotListed"),
                         [known = wizard != nullptr, id](bool& listed) {
                             // Starts false. On the non-target path no query runs, so it stays
                             // false alongside the empty list.
                             listed = false;
                             return known ? keyholders::OfFolder(id, listed) : QList<int>();
                         });
    selectUsersWidget->init();
    connect(selectUsersWidget, &SelectUsersWidget::setMode, this, &SelectFolderKeyUserWizardPage::setMode);
}

void SelectFolderKeyUserWizardPage::cleanupPage()
{
}

bool SelectFolderKeyUserWizardPage::isComplete() const
{
    return !selectedItems().isEmpty();
}

QList<QListWidgetItem*> SelectFolderKeyUserWizardPage::selectedItems() const
{
    return selectUsersWidget->selectedItems();
}

void SelectFolderKeyUserWizardPage::setMode(int mode)
{
    // completeChanged is emitted only when ChangesSelection returns true, which makes QWizard call
    // isComplete again.
    if (keyholders::ChangesSelection(selectUsersWidget, mode))
        emit completeChanged();
}
