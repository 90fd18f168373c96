#ifndef QUILLON_CLIENT_WIZARD_KEYHOLDERS_H
#define QUILLON_CLIENT_WIZARD_KEYHOLDERS_H

#include <QList>

class QLabel;
class QWizardPage;
class SelectUsersWidget;

// What the document and the folder user page do alike: learn who already
// holds a key, so that the picker never offers them a second one, and lay
// the picker out on the page.
namespace keyholders {

// The holders' user ids, one per key in reply order (0 for a key without a
// user). `listed` is false when the query failed: no reply, a reply that
// does not parse, or one that reports an error; whatever keys a reply still
// carried are returned all the same.
QList<int> OfDocument(int documentId, bool& listed);
QList<int> OfFolder(int folderId, bool& listed);

// Installs the picker's controls as the page's own, with `note` under them.
void Install(QWizardPage* page, SelectUsersWidget* picker, QLabel* note);

// The picker's modes after which the chosen users may have changed.
bool ChangesSelection(const SelectUsersWidget* picker, int mode);

} // namespace keyholders

#endif
