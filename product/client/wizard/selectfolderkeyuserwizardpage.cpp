#include "selectfolderkeyuserwizardpage.h"

#include <QLabel>
#include <QListWidgetItem>
#include <QPixmap>

#include "folderkeywizardtarget.h"
#include "keyholders.h"
#include "selectuserswidget.h"

SelectFolderKeyUserWizardPage::SelectFolderKeyUserWizardPage(QWidget* parent)
    : QWizardPage(parent), selectUsersWidget(new SelectUsersWidget(this)), m_holdersNotListedLabel(new QLabel(this))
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
    m_holdersNotListedLabel->setText(tr("KeyHoldersNotListed"));
    keyholders::Install(this, selectUsersWidget, m_holdersNotListedLabel);
}

void SelectFolderKeyUserWizardPage::initializeWidgets()
{
    bool listed = false;
    if (const auto* wizard = dynamic_cast<const FolderKeyWizardTarget*>(parent())) {
        for (const int userId : keyholders::OfFolder(wizard->getFolderId(), listed))
            selectUsersWidget->addExcludedUser(userId);
    }
    m_holdersNotListedLabel->setVisible(!listed);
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
    if (keyholders::ChangesSelection(selectUsersWidget, mode))
        emit completeChanged();
}
