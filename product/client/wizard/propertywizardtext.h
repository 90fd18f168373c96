#ifndef QUILLON_CLIENT_WIZARD_PROPERTYWIZARDTEXT_H
#define QUILLON_CLIENT_WIZARD_PROPERTYWIZARDTEXT_H

class QTextEdit;
class QWizardPage;

// The one text of a key property wizard's introduction or confirmation page.
namespace propertywizardtext {

// A read-only text edit that takes no focus and no interaction, alone in the
// page's vertical layout.
QTextEdit* Install(QWizardPage* page);

} // namespace propertywizardtext

#endif
