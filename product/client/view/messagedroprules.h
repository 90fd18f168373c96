#ifndef QUILLON_CLIENT_VIEW_MESSAGEDROPRULES_H
#define QUILLON_CLIENT_VIEW_MESSAGEDROPRULES_H

#include <Qt>

class QObject;
class QTreeWidget;

// Whether the message browser's panes take a dragged message, decided apart
// from the event handlers. Only a browser's message list may be the source,
// so that another application cannot make the client move a message id.
namespace messagedroprules {

enum class Source {
    ThisList,     // the message list that receives the drop
    AnotherList,  // the message list of another browser window
    OtherWidget,  // any other widget of the client
    None          // another application (Qt reports no source)
};

enum class Target {
    MessageList,  // the message list
    FolderEntry,  // the root or a folder entry of the folder tree
    Nothing       // empty space of the folder tree
};

// Drag enter and drag move: the format and the move action only.
bool AcceptsDrag(bool offersMessage, Qt::DropAction action);
// The drop itself; `sameFolder` is whether the message already lies in the
// target's folder.
bool AcceptsDrop(bool offersMessage, Qt::DropAction action, Source source, Target target, bool parses,
                 bool sameFolder);

// Where the drag comes from, seen from `receiver`.
Source SourceOf(const QObject* dragSource, const QTreeWidget* receiver);

} // namespace messagedroprules

#endif
