/*
 * Shows two checkboxes, for viewing and for searching the folder's contents. Each is registered as
 * a wizard field and both start checked. The empty cleanupPage skips QWizardPage's default reset
 * of fields, so going back does not restore these defaults.
 */
#include "selectfolderkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>

SelectFolderKeyPermissionsWizardPage::SelectFolderKeyPermissionsWizardPage(QWidget* parent)
    : QWizardPage(parent), m_viewCheckBox(new QCheckBox(this)), m_searchCheckBox(new QCheckBox(this))
{
    setTitle(tr("SelectFolderKeyPermissionsWizardPageTitle"));
    setSubTitle(tr("SelectFolderKeyPermissionsWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/checkbox.png")));

    m_viewCheckBox->setText(tr("PermissionViewFolderContents"));
    registerField(QStringLiteral("permissionViewFolderContents"), m_viewCheckBox);
    m_searchCheckBox->setText(tr("PermissionSearchFolderContents"));
    registerField(QStringLiteral("permissionSearchFolderContents"), m_searchCheckBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_viewCheckBox);
    layout->addWidget(m_searchCheckBox);
    // These are set after registerField, and the wizard still sees the checked state, because a
    // field is read from its box whenever it is asked for.
    m_viewCheckBox->setChecked(true);
    m_searchCheckBox->setChecked(true);
}

SelectFolderKeyPermissionsWizardPage::~SelectFolderKeyPermissionsWizardPage() = default;

void SelectFolderKeyPermissionsWizardPage::cleanupPage()
{
}
