/*
 * Builds a QWizard that holds only the key pages asked for, and answers the document and folder id
 * queries with the ids it was constructed with. AllPages gives every page kind. The constructor
 * turns each kind in the list into one new page, passes the wizard itself to that page's
 * constructor, and adds the pages in list order, so page ids rise in that order.
 */
#include "testkeywizard.h"

#include "selectactivedayswizardpage.h"
#include "selectactivehourswizardpage.h"
#include "selectactivemonthswizardpage.h"
#include "selectactivestatuswizardpage.h"
#include "selectdocumentkeypermissionswizardpage.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectexpirationdatewizardpage.h"
#include "selectfolderkeypermissionswizardpage.h"
#include "selectfolderkeyuserwizardpage.h"
#include "selectpasscodewizardpage.h"
#include "selectrevisionwizardpage.h"
#include "selectsessiondurationwizardpage.h"

// This order differs from the enum: DocumentPermissions follows Revision and the two folder pages
// come last.
QList<TestKeyWizard::Page> TestKeyWizard::AllPages()
{
    return {Revision,       DocumentPermissions, ActiveStatus, ActiveMonths, ActiveDays,       ActiveHours,
            SessionDuration, ExpirationDate,     Passcode,     DocumentUser, FolderPermissions, FolderUser};
}

TestKeyWizard::TestKeyWizard(const QList<Page>& pages, int documentId, int folderId, QWidget* parent)
    : QWizard(parent), m_documentId(documentId), m_folderId(folderId)
{
    setWizardStyle(QWizard::ModernStyle);
    // A kind listed twice adds a second page of that kind. An empty list leaves a wizard with no
    // pages.
    for (const Page kind : pages) {
        switch (kind) {
        case Revision:
            // The revision page is the only page given the document id at construction.
            addPage(new SelectRevisionWizardPage(this, m_documentId));
            break;
        case DocumentPermissions:
            addPage(new SelectDocumentKeyPermissionsWizardPage(this));
            break;
        case FolderPermissions:
            addPage(new SelectFolderKeyPermissionsWizardPage(this));
            break;
        case ActiveStatus:
            addPage(new SelectActiveStatusWizardPage(this));
            break;
        case ActiveMonths:
            addPage(new SelectActiveMonthsWizardPage(this));
            break;
        case ActiveDays:
            addPage(new SelectActiveDaysWizardPage(this));
            break;
        case ActiveHours:
            addPage(new SelectActiveHoursWizardPage(this));
            break;
        case SessionDuration:
            addPage(new SelectSessionDurationWizardPage(this));
            break;
        case ExpirationDate:
            addPage(new SelectExpirationDateWizardPage(this));
            break;
        case Passcode:
            addPage(new SelectPasscodeWizardPage(this));
            break;
        case DocumentUser:
            addPage(new SelectDocumentKeyUserWizardPage(this));
            break;
        case FolderUser:
            addPage(new SelectFolderKeyUserWizardPage(this));
            break;
        }
    }
}

// After addPage the pages belong to the QWizard, so nothing is freed here.
TestKeyWizard::~TestKeyWizard() = default;

int TestKeyWizard::getDocumentId() const
{
    return m_documentId;
}

int TestKeyWizard::getFolderId() const
{
    return m_folderId;
}
