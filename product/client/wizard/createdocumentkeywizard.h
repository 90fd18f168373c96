#ifndef QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYWIZARD_H
#define QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYWIZARD_H

#include <QList>
#include <QString>

#include "createkeywizard.h"
#include "documentkey3.pb.h"
#include "documentkeywizardtarget.h"
#include "keyconditions.h"

class CreateDocumentKeyConfirmationWizardPage;
class CreateDocumentKeyIntroductionWizardPage;
class SelectDocumentKeyPermissionsWizardPage;
class SelectDocumentKeyUserWizardPage;
class SelectRevisionWizardPage;

// The owner of a document creates, in one pass, keys with the same
// conditions for chosen users: the revision they open, the document
// permissions, the shared conditions (CreateKeyWizard) and the users. After
// Finish its caller inserts each key of documentKeys().
class CreateDocumentKeyWizard : public CreateKeyWizard, public DocumentKeyWizardTarget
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
    SelectDocumentKeyUserWizardPage* getSelectDocumentKeyUserWizardPage() const;
    CreateDocumentKeyConfirmationWizardPage* getCreateDocumentKeyConfirmationWizardPage() const;

    // The key the fields describe now, without document and user; each call
    // has its own creation date and passcode salt. With a marked passcode
    // (for the summary) the key says only whether it has one.
    kvis::data::DocumentKey documentKey(keyconditions::Passcode passcode = keyconditions::Passcode::Encoded) const;
    // One key per chosen user, in list order, all from one template.
    QList<kvis::data::DocumentKey> documentKeys() const;

private:
    CreateDocumentKeyIntroductionWizardPage* m_introductionPage;
    SelectRevisionWizardPage* m_revisionPage;
    SelectDocumentKeyPermissionsWizardPage* m_permissionsPage;
    SelectDocumentKeyUserWizardPage* m_userPage;
    CreateDocumentKeyConfirmationWizardPage* m_confirmationPage;
};

#endif
