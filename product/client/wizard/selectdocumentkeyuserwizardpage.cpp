#include "selectdocumentkeyuserwizardpage.h"

#include <QLabel>
#include <QListWidgetItem>
#include <QPixmap>

#include "documentkeywizardtarget.h"
#include "keyholders.h"
#include "selectuserswidget.h"

SelectDocumentKeyUserWizardPage::SelectDocumentKeyUserWizardPage(QWidget* parent)
    : QWizardPage(parent), selectUsersWidget(new SelectUsersWidget(this)), m_holdersNotListedLabel(new QLabel(this))
{
    initializeWindow();
    initializeWidgets();
}

SelectDocumentKeyUserWizardPage::~SelectDocumentKeyUserWizardPage() = default;

void SelectDocumentKeyUserWizardPage::initializeWindow()
{
    setTitle(tr("SelectDocumentKeyUserWizardPageTitle"));
    setSubTitle(tr("SelectDocumentKeyUserWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/users.png")));
    m_holdersNotListedLabel->setText(tr("KeyHoldersNotListed"));
    keyholders::Install(this, selectUsersWidget, m_holdersNotListedLabel);
}

void SelectDocumentKeyUserWizardPage::initializeWidgets()
{
    bool listed = false;
    if (const auto* wizard = dynamic_cast<const DocumentKeyWizardTarget*>(parent())) {
        for (const int userId : keyholders::OfDocument(wizard->getDocumentId(), listed))
            selectUsersWidget->addExcludedUser(userId);
    }
    m_holdersNotListedLabel->setVisible(!listed);
    selectUsersWidget->init();
    connect(selectUsersWidget, &SelectUsersWidget::setMode, this, &SelectDocumentKeyUserWizardPage::setMode);
}

void SelectDocumentKeyUserWizardPage::cleanupPage()
{
}

bool SelectDocumentKeyUserWizardPage::isComplete() const
{
    return !selectedItems().isEmpty();
}

QList<QListWidgetItem*> SelectDocumentKeyUserWizardPage::selectedItems() const
{
    return selectUsersWidget->selectedItems();
}

void SelectDocumentKeyUserWizardPage::setMode(int mode)
{
    if (keyholders::ChangesSelection(selectUsersWidget, mode))
        emit completeChanged();
}
