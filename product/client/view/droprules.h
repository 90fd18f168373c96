#ifndef QUILLON_CLIENT_VIEW_DROPRULES_H
#define QUILLON_CLIENT_VIEW_DROPRULES_H

#include <Qt>

class QDropEvent;
class QPoint;
class QWidget;

namespace kvis {
namespace data {
class Document;
class Folder;
} // namespace data
} // namespace kvis

// Whether the document browser's panes take a dragged folder or document,
// decided apart from the event handlers, which only gather the facts and act
// on the outcome. Drags carry the move action only; both panes refuse to move
// a folder into itself.
namespace droprules {

enum class Stage { Enter, Move, Drop };

// Where the drag comes from. Qt reports no source for a drag of another
// application, and none for a synthesized event.
enum class Source {
    ThisPane,
    AnotherPane,   // a list pane of another browser window
    AnotherList,   // any other list widget of the client
    NotAList,      // a widget of the client that is no list widget
    None
};

struct Offer
{
    Stage stage = Stage::Enter;
    bool offersDocument = false;
    bool offersFolder = false;
    Qt::DropAction action = Qt::MoveAction;
    // The item type under the pointer; 0 for empty space.
    int targetType = 0;
    Source source = Source::None;
    // Whether the bytes of the format that is read parse as its record: the
    // document's when a document is offered, else the folder's.
    bool parses = true;
    // Only when a folder is read: its id, and the folder stored in the target.
    int draggedFolderId = 0;
    int targetFolderId = 0;
};

enum class Outcome {
    Refuse,
    Accept,            // drag enter or move: the position takes the drop
    MoveDocumentInto,  // into the target's folder
    MoveDocumentHere,  // into the folder the window has open
    MoveFolderInto,
    MoveFolderHere
};

// The main pane: folders and empty space take drops; its own empty space
// does not, and only list widgets of the client may be the source.
Outcome MainPane(const Offer& offer);
// The side pane: Home Folder and the folder shortcuts take drops from the
// other list widgets of the client.
Outcome SidePane(const Offer& offer);

// The facts of a drag event over `pane` at `stage`. Past the enter stage
// the record that would be moved is read into `document` (when offered) or
// else `folder`; a drop whose bytes do not parse is logged.
Offer Read(const QDropEvent& event, const QWidget* pane, Stage stage, int targetType, int targetFolderId,
           kvis::data::Document& document, kvis::data::Folder& folder);

// A press followed by a move starts a drag once the Manhattan distance is
// strictly larger than the toolkit's start-drag distance.
bool StartsDrag(const QPoint& pressed, const QPoint& now, int startDragDistance);

} // namespace droprules

#endif
