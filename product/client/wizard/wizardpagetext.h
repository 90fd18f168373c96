#ifndef QUILLON_CLIENT_WIZARD_WIZARDPAGETEXT_H
#define QUILLON_CLIENT_WIZARD_WIZARDPAGETEXT_H

class QTextEdit;
class QWizardPage;

// The one text of a wizard page that only informs: an introduction, a
// confirmation or a summary.
namespace wizardpagetext {

// A read-only text edit that takes no focus and no interaction, alone in the
// page's vertical layout.
QTextEdit* Install(QWizardPage* page);

} // namespace wizardpagetext

#endif
