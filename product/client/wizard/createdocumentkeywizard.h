#ifndef QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYWIZARD_H
#define QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYWIZARD_H

#include <QList>
#include <QString>
#include <QWizard>

#include "documentkey3.pb.h"
#include "documentkeywizardtarget.h"
#include "keyconditions.h"

class CreateDocumentKeyConfirmationWizardPage;
class CreateDocumentKeyIntroductionWizardPage;
class SelectActiveDaysWizardPage;
class SelectActiveHoursWizardPage;
class SelectActiveMonthsWizardPage;
class SelectActiveStatusWizardPage;
class SelectDocumentKeyPermissionsWizardPage;
class SelectDocumentKeyUserWizardPage;
class SelectExpirationDateWizardPage;
class SelectPasscodeWizardPage;
class SelectRevisionWizardPage;
class SelectSessionDurationWizardPage;

// The owner of a document creates, in one pass, keys with the same
// conditions for chosen users. The wizard sends nothing: after Finish its
// caller inserts each key of documentKeys().
class CreateDocumentKeyWizard : public QWizard, public DocumentKeyWizardTarget
{
    Q_OBJECT

public:
    CreateDocumentKeyWizard(int documentId, const QString& documentName, QWidget* parent);
    ~CreateDocumentKeyWizard() override;

    int getDocumentId() const override;
    QString getDocumentName() const;

    CreateDocumentKeyIntroductionWizardPage* getCreateDocumentKeyIntroductionWizardPage() const;
    SelectRevisionWizardPage* getSelectRevisionWizardPage() const;
    SelectDocumentKeyPermissionsWizardPage* getSelectDocumentKeyPermissionsWizardPage() const;
    SelectActiveStatusWizardPage* getSelectActiveStatusWizardPage() const;
    SelectActiveMonthsWizardPage* getSelectActiveMonthsWizardPage() const;
    SelectActiveDaysWizardPage* getSelectActiveDaysWizardPage() const;
    SelectActiveHoursWizardPage* getSelectActiveHoursWizardPage() const;
    SelectSessionDurationWizardPage* getSelectSessionDurationWizardPage() const;
    SelectExpirationDateWizardPage* getSelectExpirationDateWizardPage() const;
    SelectPasscodeWizardPage* getSelectPasscodeWizardPage() const;
    SelectDocumentKeyUserWizardPage* getSelectDocumentKeyUserWizardPage() const;
    CreateDocumentKeyConfirmationWizardPage* getCreateDocumentKeyConfirmationWizardPage() const;

    // The key the fields describe now, without document and user; each call
    // has its own creation date and passcode salt. With a marked passcode
    // (for the summary) the key says only whether it has one.
    kvis::data::DocumentKey documentKey(keyconditions::Passcode passcode = keyconditions::Passcode::Encoded) const;
    // One key per chosen user, in list order, all from one template.
    QList<kvis::data::DocumentKey> documentKeys() const;

public slots:
    void accept() override;

private:
    int m_documentId;
    QString m_documentName;
    CreateDocumentKeyIntroductionWizardPage* m_introductionPage;
    SelectRevisionWizardPage* m_revisionPage;
    SelectDocumentKeyPermissionsWizardPage* m_permissionsPage;
    SelectActiveStatusWizardPage* m_activeStatusPage;
    SelectActiveMonthsWizardPage* m_activeMonthsPage;
    SelectActiveDaysWizardPage* m_activeDaysPage;
    SelectActiveHoursWizardPage* m_activeHoursPage;
    SelectSessionDurationWizardPage* m_sessionDurationPage;
    SelectExpirationDateWizardPage* m_expirationDatePage;
    SelectPasscodeWizardPage* m_passcodePage;
    SelectDocumentKeyUserWizardPage* m_userPage;
    CreateDocumentKeyConfirmationWizardPage* m_confirmationPage;
};

#endif
