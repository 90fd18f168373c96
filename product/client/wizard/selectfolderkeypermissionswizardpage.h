#ifndef QUILLON_CLIENT_WIZARD_SELECTFOLDERKEYPERMISSIONSWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTFOLDERKEYPERMISSIONSWIZARDPAGE_H

#include <QWizardPage>

class QCheckBox;

// The two permissions a new folder key grants, one field each.
class SelectFolderKeyPermissionsWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectFolderKeyPermissionsWizardPage(QWidget* parent);
    ~SelectFolderKeyPermissionsWizardPage() override;

    // Back keeps the user's choices.
    void cleanupPage() override;

private:
    QCheckBox* m_viewCheckBox;
    QCheckBox* m_searchCheckBox;
};

#endif
