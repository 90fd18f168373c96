#ifndef QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYWIZARD_H
#define QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYWIZARD_H

#include <QList>
#include <QString>

#include "createkeywizard.h"
#include "folderkey3.pb.h"
#include "folderkeywizardtarget.h"
#include "keyconditions.h"

class CreateFolderKeyConfirmationWizardPage;
class CreateFolderKeyIntroductionWizardPage;
class SelectFolderKeyPermissionsWizardPage;
class SelectFolderKeyUserWizardPage;

// The folder twin of CreateDocumentKeyWizard: no revision, the two folder
// permissions, the shared conditions and the users; after Finish its caller
// inserts each key of folderKeys().
class CreateFolderKeyWizard : public CreateKeyWizard, public FolderKeyWizardTarget
{
    Q_OBJECT

public:
    CreateFolderKeyWizard(int folderId, const QString& folderName, QWidget* parent);
    ~CreateFolderKeyWizard() override;

    int getFolderId() const override;
    QString getFolderName() const;
    CreateFolderKeyIntroductionWizardPage* getCreateFolderKeyIntroductionWizardPage() const;
    SelectFolderKeyPermissionsWizardPage* getSelectFolderKeyPermissionsWizardPage() const;
    SelectFolderKeyUserWizardPage* getSelectFolderKeyUserWizardPage() const;
    CreateFolderKeyConfirmationWizardPage* getCreateFolderKeyConfirmationWizardPage() const;

    // The template without folder and user, as CreateDocumentKeyWizard's,
    // but with an empty description and no properties already.
    kvis::data::FolderKey folderKey(keyconditions::Passcode passcode = keyconditions::Passcode::Encoded) const;
    QList<kvis::data::FolderKey> folderKeys() const;

private:
    CreateFolderKeyIntroductionWizardPage* m_introductionPage;
    SelectFolderKeyPermissionsWizardPage* m_permissionsPage;
    SelectFolderKeyUserWizardPage* m_userPage;
    CreateFolderKeyConfirmationWizardPage* m_confirmationPage;
};

#endif
