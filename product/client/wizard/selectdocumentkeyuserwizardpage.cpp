/*
 * Fills the user picker and the out-of-date bar through the keyholders helpers. It hands them a
 * callback that lists the document's current holders when the parent is a DocumentKeyWizardTarget.
 * Picker mode changes are forwarded to setMode, which tells the wizard to re-check isComplete.
 * Next is allowed only while at least one user is chosen.
 */
#include "selectdocumentkeyuserwizardpage.h"

#include <QListWidgetItem>
#include <QPixmap>

#include "documentkeywizardtarget.h"
#include "keyholders.h"
#include "outofdatebar.h"
#include "selectuserswidget.h"

SelectDocumentKeyUserWizardPage::SelectDocumentKeyUserWizardPage(QWidget* parent)
    : QWizardPage(parent), selectUsersWidget(new SelectUsersWidget(this)), m_holdersNotListedBar(new OutOfDateBar(this))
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
    keyholders::Install(this, selectUsersWidget, m_holdersNotListedBar);
}

void SelectDocumentKeyUserWizardPage::initializeWidgets()
{
    // Read once, at construction. The callback below captures only whether the cast succeeded and
    // the id, not the wizard pointer.
    const auto* wizard = dynamic_cast<const DocumentKeyWizardTarget*>(parent());
    const int id = wizard != nullptr ? wizard->getDocumentId() : 0;
    keyholders::LeaveOut(selectUsersWidget, m_holdersNotListedBar, tr("KeyHoldersNotListed"),
                         [known = wizard != nullptr, id](bool& listed) {
                             // Reset first, so that when the parent is not a target, listed stays
                             // false and an empty list is returned without any query.
                             listed = false;
                             return known ? keyholders::OfDocument(id, listed) : QList<int>();
                         });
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
