#ifndef QUILLON_GUI_PICKERLISTS_H
#define QUILLON_GUI_PICKERLISTS_H

#include <QList>

class QLayout;
class QListWidget;
class QListWidgetItem;

namespace google {
namespace protobuf {
class MessageLite;
}
} // namespace google

// What the document and the user picker do alike with their listings and
// lists; what they show and when differs, and stays in each picker.
namespace pickerlists {

// One synchronous listing exchange (minor opcode 1) with the server, outside
// the bus. Any failure (serializing, the exchange itself, a reply that does
// not parse) is false; a reply that parses counts whatever its error codes say.
bool Exchange(int majorOpcode, const google::protobuf::MessageLite& request,
              google::protobuf::MessageLite& reply);
// The same with another minor opcode, for the listings that name their purpose
// in it (the key lists of the user, for instance).
bool Exchange(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request,
              google::protobuf::MessageLite& reply);

// Deletes `items` of `list` with the list's signals off: each deletion would
// otherwise announce a new selection and walk the list again.
void DeleteItems(QListWidget* list, const QList<QListWidgetItem*>& items);

// The controls of a layout that no host installed have no parent; they go
// with the layout.
void DeleteUninstalledLayout(QLayout* layout);

} // namespace pickerlists

#endif // QUILLON_GUI_PICKERLISTS_H
