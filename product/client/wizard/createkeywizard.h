#ifndef QUILLON_CLIENT_WIZARD_CREATEKEYWIZARD_H
#define QUILLON_CLIENT_WIZARD_CREATEKEYWIZARD_H

#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <QWizard>

#include "keyconditions.h"
#include "keyrecordtraits.h"
#include "securitydescriptor3.pb.h"

class QListWidgetItem;
class SelectActiveDaysWizardPage;
class SelectActiveHoursWizardPage;
class SelectActiveMonthsWizardPage;
class SelectActiveStatusWizardPage;
class SelectExpirationDateWizardPage;
class SelectPasscodeWizardPage;
class SelectSessionDurationWizardPage;

// What the create-document-key and create-folder-key wizards share: the id and
// name of the document or folder (the item) that the new keys open, the seven
// condition pages that stand between the kind's permission page and its user
// page, the frame, and the building of keys from the pages' fields. Each
// wizard brings its title (in its own context), its icon, its own pages and
// its record type. The wizard sends nothing.
class CreateKeyWizard : public QWizard
{
    Q_OBJECT

public:
    ~CreateKeyWizard() override;

    SelectActiveStatusWizardPage* getSelectActiveStatusWizardPage() const;
    SelectActiveMonthsWizardPage* getSelectActiveMonthsWizardPage() const;
    SelectActiveDaysWizardPage* getSelectActiveDaysWizardPage() const;
    SelectActiveHoursWizardPage* getSelectActiveHoursWizardPage() const;
    SelectSessionDurationWizardPage* getSelectSessionDurationWizardPage() const;
    SelectExpirationDateWizardPage* getSelectExpirationDateWizardPage() const;
    SelectPasscodeWizardPage* getSelectPasscodeWizardPage() const;

    // Says on the last page why the wizard came back after Finish.
    void showReason(const QString& reason);

public slots:
    void accept() override;

protected:
    // A permission field of the kind's permission page and the bit it sets.
    using PermissionField = std::pair<const char*, int>;

    // Stores the id and the name before any page exists: the user page asks
    // its parent for the id while it is being built.
    CreateKeyWizard(int itemId, const QString& itemName, QWidget* parent);

    // Builds the condition pages, then the kind's page that follows them (the
    // user page), and gives that page; called after the kind's pages that come
    // before the conditions, so that every page is built in page order.
    template <typename NextPage>
    NextPage* createConditionPagesThen()
    {
        createConditionPages();
        return new NextPage(this);
    }
    // The title, the icon, the minimum size and the style; then the pages in
    // page order: `before`, the condition pages, `after`.
    void addPages(const QString& title, const QString& icon, const QList<QWizardPage*>& before,
                  const QList<QWizardPage*>& after);

    // The conditions of a key template from the condition pages' fields, and
    // its permissions from `permissions` alone: every other bit stays clear.
    void fillConditions(kvis::data::SecurityDescriptor& descriptor, keyconditions::Passcode passcode,
                        const std::vector<PermissionField>& permissions) const;

    // One copy of the template per chosen user, in list order: `nameItem`
    // makes the copy and gives it the item, then the user of the list item
    // becomes its holder. An empty list gives no key.
    template <typename Record, typename NameItem>
    static QList<Record> KeysForUsers(const QList<QListWidgetItem*>& users, NameItem nameItem)
    {
        QList<Record> keys;
        for (const QListWidgetItem* user : users) {
            Record key;
            nameItem(key);
            SetHolder(KeyRecordTraits<Record>::mutableUser(key), *user);
            keys.append(key);
        }
        return keys;
    }

    const int m_itemId;
    const QString m_itemName;

private:
    void createConditionPages();
    // The user that the list item holds, its absent fields as empty or 0.
    static void SetHolder(kvis::data::User& holder, const QListWidgetItem& user);

    SelectActiveStatusWizardPage* m_activeStatusPage = nullptr;
    SelectActiveMonthsWizardPage* m_activeMonthsPage = nullptr;
    SelectActiveDaysWizardPage* m_activeDaysPage = nullptr;
    SelectActiveHoursWizardPage* m_activeHoursPage = nullptr;
    SelectSessionDurationWizardPage* m_sessionDurationPage = nullptr;
    SelectExpirationDateWizardPage* m_expirationDatePage = nullptr;
    SelectPasscodeWizardPage* m_passcodePage = nullptr;
};

#endif
