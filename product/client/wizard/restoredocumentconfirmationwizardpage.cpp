/*
 * Shows, as the restore wizard's last page, a read-only summary of the document, revision and
 * folder that earlier pages put into the wizard's "document", "documentFolderId" and
 * "documentFolderName" properties. initializePage fills the text only when IsWizardDataValid
 * accepts those properties, and validatePage runs the same check, so Finish goes through only when
 * a whole restore is described.
 */
#include "restoredocumentconfirmationwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariant>
#include <QWizard>

#include "dbtimestamp.h"
#include "document3.pb.h"
#include "linguist.h"
#include "loggedonuser.h"
#include "metatypes.h"

namespace {

// The wizard's three properties describe a whole restore: a revision, and a
// folder that is either the home folder or one with a name.
bool IsWizardDataValid(const QWizard* wizard)
{
    if (wizard == nullptr)
        return false;
    const QVariant document = wizard->property("document");
    if (!document.isValid() || !document.canConvert<kvis::data::Document>())
        return false;
    const QVariant folderName = wizard->property("documentFolderName");
    if (!folderName.isValid() || !folderName.canConvert<QString>())
        return false;
    const QVariant folderId = wizard->property("documentFolderId");
    if (!folderId.isValid() || !folderId.canConvert<int>())
        return false;
    // The home folder passes with an empty name; any other folder id needs a non-empty name.
    if (folderId.toInt() == loggedonuser::HomeFolderId())
        return true;
    return !folderName.toString().isEmpty();
}

} // namespace

RestoreDocumentConfirmationWizardPage::RestoreDocumentConfirmationWizardPage(QWidget* parent)
    : QWizardPage(parent), m_textEdit(new QTextEdit(this))
{
    m_textEdit->setObjectName(QStringLiteral("confirmationTextEdit"));
    setTitle(tr("RestoreDocumentConfirmationWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
    // Lets the wizard offer Finish on this page.
    setFinalPage(true);
    m_textEdit->setReadOnly(true);
    // With no focus and no text interaction, the summary can't be edited, selected or tabbed into.
    m_textEdit->setFocusPolicy(Qt::NoFocus);
    m_textEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
}

RestoreDocumentConfirmationWizardPage::~RestoreDocumentConfirmationWizardPage() = default;

void RestoreDocumentConfirmationWizardPage::cleanupPage() {}

void RestoreDocumentConfirmationWizardPage::initializePage()
{
    if (!IsWizardDataValid(wizard())) {
        // Invalid data blanks the summary rather than leaving the text of an earlier visit.
        m_textEdit->setPlainText(QString());
        return;
    }
    const kvis::data::Document document = wizard()->property("document").value<kvis::data::Document>();
    QString revision;
    // The revision is the start of the record's period in local time; it stays empty when the
    // period, its start or the parsed timestamp is missing or invalid.
    if (document.has_sys_period() && document.sys_period().has_from()) {
        const DbTimestamp from(document.sys_period().from());
        if (from.isValid())
            revision = QString::fromStdString(from.toLocalDbString());
    }
    const int folderId = wizard()->property("documentFolderId").toInt();
    // The home folder is shown under its translated name, since its name property may be empty.
    const QString folder = folderId == loggedonuser::HomeFolderId()
                               ? Linguist::tr("HomeFolder")
                               : wizard()->property("documentFolderName").toString();
    // Plain text: the names are the user's and the server's, never markup.
    m_textEdit->setPlainText(
        tr("ConfirmationText").arg(QString::fromStdString(document.document_name()), revision, folder));
}

bool RestoreDocumentConfirmationWizardPage::validatePage()
{
    return IsWizardDataValid(wizard());
}
