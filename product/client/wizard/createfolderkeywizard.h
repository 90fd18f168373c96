#ifndef QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYWIZARD_H
#define QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYWIZARD_H

#include <QList>
#include <QString>
#include <QWizard>

#include "folderkey3.pb.h"
#include "folderkeywizardtarget.h"
#include "keyconditions.h"

class CreateFolderKeyConfirmationWizardPage;
class CreateFolderKeyIntroductionWizardPage;
class SelectActiveDaysWizardPage;
class SelectActiveHoursWizardPage;
class SelectActiveMonthsWizardPage;
class SelectActiveStatusWizardPage;
class SelectFolderKeyPermissionsWizardPage;
class SelectFolderKeyUserWizardPage;
class SelectExpirationDateWizardPage;
class SelectPasscodeWizardPage;
class SelectSessionDurationWizardPage;

// The owner of a folder creates, in one pass, keys with the same
// conditions for chosen users. The wizard sends nothing: after Finish its
// caller inserts each key of folderKeys().
class CreateFolderKeyWizard : public QWizard, public FolderKeyWizardTarget
{
    Q_OBJECT

public:
    CreateFolderKeyWizard(int folderId, const QString& folderName, QWidget* parent);
    ~CreateFolderKeyWizard() override;

    int getFolderId() const override;
    QString getFolderName() const;

    CreateFolderKeyIntroductionWizardPage* getCreateFolderKeyIntroductionWizardPage() const;
    SelectFolderKeyPermissionsWizardPage* getSelectFolderKeyPermissionsWizardPage() const;
    SelectActiveStatusWizardPage* getSelectActiveStatusWizardPage() const;
    SelectActiveMonthsWizardPage* getSelectActiveMonthsWizardPage() const;
    SelectActiveDaysWizardPage* getSelectActiveDaysWizardPage() const;
    SelectActiveHoursWizardPage* getSelectActiveHoursWizardPage() const;
    SelectSessionDurationWizardPage* getSelectSessionDurationWizardPage() const;
    SelectExpirationDateWizardPage* getSelectExpirationDateWizardPage() const;
    SelectPasscodeWizardPage* getSelectPasscodeWizardPage() const;
    SelectFolderKeyUserWizardPage* getSelectFolderKeyUserWizardPage() const;
    CreateFolderKeyConfirmationWizardPage* getCreateFolderKeyConfirmationWizardPage() const;

    // The key the fields describe now, without folder and user; each call
    // has its own creation date and passcode salt. With a marked passcode
    // (for the summary) the key says only whether it has one.
    kvis::data::FolderKey folderKey(keyconditions::Passcode passcode = keyconditions::Passcode::Encoded) const;
    // One key per chosen user, in list order, all from one template.
    QList<kvis::data::FolderKey> folderKeys() const;

public slots:
    void accept() override;

private:
    int m_folderId;
    QString m_folderName;
    CreateFolderKeyIntroductionWizardPage* m_introductionPage;
    SelectFolderKeyPermissionsWizardPage* m_permissionsPage;
    SelectActiveStatusWizardPage* m_activeStatusPage;
    SelectActiveMonthsWizardPage* m_activeMonthsPage;
    SelectActiveDaysWizardPage* m_activeDaysPage;
    SelectActiveHoursWizardPage* m_activeHoursPage;
    SelectSessionDurationWizardPage* m_sessionDurationPage;
    SelectExpirationDateWizardPage* m_expirationDatePage;
    SelectPasscodeWizardPage* m_passcodePage;
    SelectFolderKeyUserWizardPage* m_userPage;
    CreateFolderKeyConfirmationWizardPage* m_confirmationPage;
};

#endif
