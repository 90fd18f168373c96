#ifndef QUILLON_GUI_PICKERLISTS_H
#define QUILLON_GUI_PICKERLISTS_H

#include <QList>

class QLayout;
class QListWidget;
class QListWidgetItem;

// What the document and the user picker do alike with their listings and
// lists; what they show and when differs, and stays in each picker.
namespace pickerlists {

// Deletes `items` of `list` with the list's signals off: each deletion would
// otherwise announce a new selection and walk the list again.
void DeleteItems(QListWidget* list, const QList<QListWidgetItem*>& items);

// The controls of a layout that no host installed have no parent; they go
// with the layout.
void DeleteUninstalledLayout(QLayout* layout);

} // namespace pickerlists

#endif // QUILLON_GUI_PICKERLISTS_H
