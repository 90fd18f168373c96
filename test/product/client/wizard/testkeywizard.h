#ifndef QUILLON_TEST_KEYWIZARD_TESTKEYWIZARD_H
#define QUILLON_TEST_KEYWIZARD_TESTKEYWIZARD_H

#include <QList>
#include <QWizard>

#include "documentkeywizardtarget.h"
#include "folderkeywizardtarget.h"

// A bare wizard that hosts the key pages in the order asked for, with ids
// from 0, as the create-key and property wizards will; it stands in for
// them as the user pages' parent and knows a document and a folder.
class TestKeyWizard : public QWizard, public DocumentKeyWizardTarget, public FolderKeyWizardTarget
{
    Q_OBJECT

public:
    enum Page
    {
        Revision,
        DocumentPermissions,
        FolderPermissions,
        ActiveStatus,
        ActiveMonths,
        ActiveDays,
        ActiveHours,
        SessionDuration,
        ExpirationDate,
        Passcode,
        DocumentUser,
        FolderUser
    };

    // Every page, in the order of the create-document-key wizard, then the
    // folder pages.
    static QList<Page> AllPages();

    TestKeyWizard(const QList<Page>& pages, int documentId = 0, int folderId = 0, QWidget* parent = nullptr);
    ~TestKeyWizard() override;

    int getDocumentId() const override;
    int getFolderId() const override;

    // The first page of type T, or null.
    template <class T>
    T* find() const
    {
        for (const int id : pageIds()) {
            if (T* found = qobject_cast<T*>(page(id)))
                return found;
        }
        return nullptr;
    }

private:
    int m_documentId;
    int m_folderId;
};

#endif
