/*
 * Builds the HTML summary of the key the wizard would create with the passcode marked. It holds
 * the revision, the granted permissions, then the conditions and the selected users through
 * keyconditions.
 */
#include "createdocumentkeyconfirmationwizardpage.h"

#include <QDateTime>

#include "createdocumentkeywizard.h"
#include "dbtimestamp.h"
#include "documentkeyreader.h"
#include "keyconditions.h"
#include "linguist.h"
#include "selectdocumentkeyuserwizardpage.h"

CreateDocumentKeyConfirmationWizardPage::CreateDocumentKeyConfirmationWizardPage(CreateDocumentKeyWizard* wizard)
    : CreateKeyConfirmationWizardPage(wizard, tr("CreateDocumentKeyConfirmationWizardPageTitle"),
                                      tr("CreateDocumentKeyConfirmationWizardPageSubTitle")),
      m_wizard(wizard)
{
}

CreateDocumentKeyConfirmationWizardPage::~CreateDocumentKeyConfirmationWizardPage() = default;

QString CreateDocumentKeyConfirmationWizardPage::summary() const
{
    const kvis::data::DocumentKey key = m_wizard->documentKey(keyconditions::Passcode::Marked);
    const DocumentKeyReader reader(key);
    QString html;

    const DbTimestamp revision(reader.documentRevision());
    // An invalid revision, or one at the maximum timestamp, shows the TranslationY text instead of
    // a date.
    if (revision.isValid() && !revision.isMaxTimestamp()) {
        // The revision's start in local time, as the revision list shows it.
        const QDateTime start = QDateTime::fromString(QString::fromStdString(reader.documentRevision()).left(19),
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The first 19 characters are parsed with no zone, then taken as UTC and shown in local
        // time; for example, a stored 12:00:00 shows as 14:00:00 at UTC+2.
        const QDateTime utc(start.date(), start.time(), Qt::UTC);
        html += tr("TranslationX").arg(utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    } else {
        html += tr("TranslationY");
    }

    if (reader.noPermissions()) {
        html += tr("TranslationA");
    } else {
        html += tr("TranslationB");
        // Listed in this fixed order. QT_TRANSLATE_NOOP only marks each text for the Linguist
        // context, and the loop looks it up through Linguist::tr.
        const std::pair<DocumentKeyProxy::Permission, const char*> permissions[] = {
            {DocumentKeyProxy::PermissionViewDocumentContents,
             QT_TRANSLATE_NOOP("Linguist", "PermissionViewDocumentContents")},
            {DocumentKeyProxy::PermissionExportDocumentContentsToTextFile,
             QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToTextFile")},
            {DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile,
             QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToPdfFile")},
            {DocumentKeyProxy::PermissionUpdateDocument, QT_TRANSLATE_NOOP("Linguist", "PermissionUpdateDocument")},
            {DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard,
             QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsToClipboard")},
            {DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard,
             QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsFromClipboard")},
            {DocumentKeyProxy::PermissionPrintDocumentContents,
             QT_TRANSLATE_NOOP("Linguist", "PermissionPrintDocumentContents")},
            {DocumentKeyProxy::PermissionSearchDocumentContents,
             QT_TRANSLATE_NOOP("Linguist", "PermissionSearchDocumentContents")}};
        for (const auto& [bit, text] : permissions) {
            if (reader.permission(bit))
                html += keyconditions::Item(Linguist::tr(text));
        }
        html += QStringLiteral("</ul>");
    }

    const keyconditions::SummaryTexts texts =
        keyconditions::SummaryTextsOf([](const char* key) { return tr(key); });
    html += keyconditions::Conditions(key.document_key_security_descriptor(), *m_wizard, texts);
    // The users come from the user page's current selection, not from the key.
    html += keyconditions::Users(m_wizard->getSelectDocumentKeyUserWizardPage()->selectedItems(), texts);
    return html;
}
