#ifndef QUILLON_CLIENT_WIZARD_KEYHOLDERS_H
#define QUILLON_CLIENT_WIZARD_KEYHOLDERS_H

#include <functional>

#include <QList>

class OutOfDateBar;
class QString;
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

// Installs the picker's controls as the page's own, with `bar` above them.
void Install(QWizardPage* page, SelectUsersWidget* picker, OutOfDateBar* bar);

// Leaves the holders that `holders` lists out of the picker's later member
// listings. When they could not be listed, `bar` says so with `notListed`
// (a refusal is no key holder fewer: it could not be checked), and its
// Refresh asks again and lists the picker's groups afresh once it worked.
void LeaveOut(SelectUsersWidget* picker, OutOfDateBar* bar, const QString& notListed,
              const std::function<QList<int>(bool& listed)>& holders);

// The picker's modes after which the chosen users may have changed.
bool ChangesSelection(const SelectUsersWidget* picker, int mode);

} // namespace keyholders

#endif
