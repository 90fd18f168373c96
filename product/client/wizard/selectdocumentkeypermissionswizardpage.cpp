/*
 * Lays out eight permission checkboxes, each registered as a wizard field, with view and search
 * checked by default. Each time the page is entered it reads the "currentRevision" field; when
 * that is false, it clears and disables the update box. Going back unchecks the update box and
 * enables it again, so the next entry decides afresh.
 */
#include "selectdocumentkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>

#include "linguist.h"

SelectDocumentKeyPermissionsWizardPage::SelectDocumentKeyPermissionsWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_viewCheckBox(new QCheckBox(this)),
      m_updateCheckBox(new QCheckBox(this)),
      m_copyFromClipboardCheckBox(new QCheckBox(this)),
      m_copyToClipboardCheckBox(new QCheckBox(this)),
      m_exportToTextFileCheckBox(new QCheckBox(this)),
      m_exportToPdfFileCheckBox(new QCheckBox(this)),
      m_printCheckBox(new QCheckBox(this)),
      m_searchCheckBox(new QCheckBox(this))
{
    setTitle(tr("SelectDocumentKeyPermissionsWizardPageTitle"));
    setSubTitle(tr("SelectDocumentKeyPermissionsWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/checkbox.png")));

    // Each box's position here must match the position of its field name in fields below. The loop
    // pairs them by index, so a shorter fields list would be indexed out of range.
    const QList<std::pair<QCheckBox*, QString>> boxes = {
        {m_viewCheckBox, Linguist::tr("PermissionViewDocumentContents")},
        {m_updateCheckBox, Linguist::tr("PermissionUpdateDocument")},
        {m_copyFromClipboardCheckBox, Linguist::tr("PermissionCopyDocumentContentsFromClipboard")},
        {m_copyToClipboardCheckBox, Linguist::tr("PermissionCopyDocumentContentsToClipboard")},
        {m_exportToTextFileCheckBox, Linguist::tr("PermissionExportDocumentContentsToTextFile")},
        {m_exportToPdfFileCheckBox, Linguist::tr("PermissionExportDocumentContentsToPdfFile")},
        {m_printCheckBox, Linguist::tr("PermissionPrintDocumentContents")},
        {m_searchCheckBox, Linguist::tr("PermissionSearchDocumentContents")},
    };
    const QStringList fields = {QStringLiteral("permissionViewDocumentContents"),
                                QStringLiteral("permissionUpdateDocument"),
                                QStringLiteral("permissionCopyDocumentContentsFromClipboard"),
                                QStringLiteral("permissionCopyDocumentContentsToClipboard"),
                                QStringLiteral("permissionExportDocumentContentsToTextFile"),
                                QStringLiteral("permissionExportDocumentContentsToPdfFile"),
                                QStringLiteral("permissionPrintDocumentContents"),
                                QStringLiteral("permissionSearchDocumentContents")};
    auto* layout = new QVBoxLayout(this);
    for (int index = 0; index < boxes.size(); ++index) {
        boxes[index].first->setText(boxes[index].second);
        registerField(fields[index], boxes[index].first);
        layout->addWidget(boxes[index].first);
    }
    // View and search start checked; the other six start unchecked.
    m_viewCheckBox->setChecked(true);
    m_searchCheckBox->setChecked(true);
}

SelectDocumentKeyPermissionsWizardPage::~SelectDocumentKeyPermissionsWizardPage() = default;

// Runs when the page is entered by Next, so the lock reflects whatever revision choice the earlier
// pages made.
void SelectDocumentKeyPermissionsWizardPage::initializePage()
{
    // A wizard without a revision page reads the missing field as false.
    if (!field(QStringLiteral("currentRevision")).toBool()) {
        m_updateCheckBox->setChecked(false);
        m_updateCheckBox->setEnabled(false);
    }
}

// Only the update box is touched. Unlocking it here matters because initializePage only ever
// locks, so the box stays usable on the next entry when "currentRevision" is true. The base reset
// of fields is skipped.
void SelectDocumentKeyPermissionsWizardPage::cleanupPage()
{
    m_updateCheckBox->setChecked(false);
    m_updateCheckBox->setEnabled(true);
}
