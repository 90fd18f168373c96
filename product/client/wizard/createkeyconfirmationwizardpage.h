#ifndef QUILLON_CLIENT_WIZARD_CREATEKEYCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEKEYCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class QLabel;
class QTextEdit;
class QWizard;

// The last page of the create-key wizards: the summary of the key that Finish
// creates, rebuilt on every entry from the key the wizard builds; the risky
// conditions show in red. It never blocks. Each page writes its own summary,
// in its own texts.
class CreateKeyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    ~CreateKeyConfirmationWizardPage() override;

    void initializePage() override;
    // Back leaves the page as it is.
    void cleanupPage() override;

    // The summary as initializePage() shows it.
    virtual QString summary() const = 0;

    // Why the wizard came back after Finish (empty: hides it). It stays
    // until the next Finish, whatever is clicked on the page.
    void showReason(const QString& reason);
    QString reason() const;

protected:
    // The wizard is the page's parent.
    CreateKeyConfirmationWizardPage(QWizard* wizard, const QString& title, const QString& subTitle);

private:
    QTextEdit* m_textEdit;
    QLabel* m_reason;
};

#endif
