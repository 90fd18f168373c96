/*
 * Holds what the two create-key wizards share. A kind's constructor lets this class store the item
 * id and name, creates its own pages around the seven condition pages through
 * createConditionPagesThen, and lists them with addPages. When the kind builds a key,
 * fillConditions turns the condition fields into the security descriptor, and KeysForUsers uses
 * SetHolder to name each chosen user. After a failed Finish, showReason puts the caller's text on
 * the confirmation page.
 */
#include "createkeywizard.h"

#include "createkeyconfirmationwizardpage.h"

#include <QIcon>
#include <QListWidgetItem>

#include "datarole.h"
#include "keyreader.h"
#include "metatypes.h"
#include "selectactivedayswizardpage.h"
#include "selectactivehourswizardpage.h"
#include "selectactivemonthswizardpage.h"
#include "selectactivestatuswizardpage.h"
#include "selectexpirationdatewizardpage.h"
#include "selectpasscodewizardpage.h"
#include "selectsessiondurationwizardpage.h"

CreateKeyWizard::CreateKeyWizard(int itemId, const QString& itemName, QWidget* parent)
    : QWizard(parent), m_itemId(itemId), m_itemName(itemName)
{
}

CreateKeyWizard::~CreateKeyWizard() = default;

// Each page gets this wizard as its Qt parent, so the pages are deleted with the wizard.
void CreateKeyWizard::createConditionPages()
{
    m_activeStatusPage = new SelectActiveStatusWizardPage(this);
    m_activeMonthsPage = new SelectActiveMonthsWizardPage(this);
    m_activeDaysPage = new SelectActiveDaysWizardPage(this);
    m_activeHoursPage = new SelectActiveHoursWizardPage(this);
    m_sessionDurationPage = new SelectSessionDurationWizardPage(this);
    m_expirationDatePage = new SelectExpirationDateWizardPage(this);
    m_passcodePage = new SelectPasscodeWizardPage(this);
}

// QWizard numbers pages in the order addPage sees them, so this list is the order the user walks:
// the kind's opening pages, status, months, days, hours, session duration, expiration date,
// passcode, then the kind's closing pages.
void CreateKeyWizard::addPages(const QString& title, const QString& icon, const QList<QWizardPage*>& before,
                               const QList<QWizardPage*>& after)
{
    setWindowTitle(title);
    setWindowIcon(QIcon(icon));
    setMinimumWidth(800);
    setMinimumHeight(600);
    setWizardStyle(QWizard::ModernStyle);
    const QList<QWizardPage*> conditions{m_activeStatusPage, m_activeMonthsPage,    m_activeDaysPage,
                                         m_activeHoursPage,  m_sessionDurationPage, m_expirationDatePage,
                                         m_passcodePage};
    for (QWizardPage* page : before + conditions + after)
        addPage(page);
}

SelectActiveStatusWizardPage* CreateKeyWizard::getSelectActiveStatusWizardPage() const
{
    return m_activeStatusPage;
}

SelectActiveMonthsWizardPage* CreateKeyWizard::getSelectActiveMonthsWizardPage() const
{
    return m_activeMonthsPage;
}

SelectActiveDaysWizardPage* CreateKeyWizard::getSelectActiveDaysWizardPage() const
{
    return m_activeDaysPage;
}

SelectActiveHoursWizardPage* CreateKeyWizard::getSelectActiveHoursWizardPage() const
{
    return m_activeHoursPage;
}

SelectSessionDurationWizardPage* CreateKeyWizard::getSelectSessionDurationWizardPage() const
{
    return m_sessionDurationPage;
}

SelectExpirationDateWizardPage* CreateKeyWizard::getSelectExpirationDateWizardPage() const
{
    return m_expirationDatePage;
}

SelectPasscodeWizardPage* CreateKeyWizard::getSelectPasscodeWizardPage() const
{
    return m_passcodePage;
}

void CreateKeyWizard::fillConditions(kvis::data::SecurityDescriptor& descriptor, keyconditions::Passcode passcode,
                                     const std::vector<PermissionField>& permissions) const
{
    keyconditions::Fill(*this, descriptor, passcode);
    // Clearing first leaves only the listed bits: for a folder, a checked view field and an
    // unchecked search field set just the view bit.
    descriptor.set_permissions(0);
    for (const auto& [name, bit] : permissions)
        descriptor.set_permissions(
            proxy::ChangeBit(descriptor.permissions(), static_cast<std::size_t>(bit), field(QString::fromLatin1(name)).toBool()));
}

void CreateKeyWizard::SetHolder(kvis::data::User& holder, const QListWidgetItem& user)
{
    const auto record = user.data(UserDataRole).value<kvis::data::User>();
    holder.set_user_id(record.user_id());
    holder.set_user_last_name(record.user_last_name());
    holder.set_user_first_name(record.user_first_name());
    holder.set_user_middle_name(record.user_middle_name());
}

void CreateKeyWizard::showReason(const QString& reason)
{
    // Looks for the confirmation page among the wizard's children; with none, the reason is
    // dropped.
    if (auto* page = findChild<CreateKeyConfirmationWizardPage*>())
        page->showReason(reason);
}

void CreateKeyWizard::accept()
{
    QWizard::accept();
}
