#ifndef QUILLON_CLIENT_VIEW_DROPRULES_H
#define QUILLON_CLIENT_VIEW_DROPRULES_H

#include <Qt>

#include "document3.pb.h"
#include "folder3.pb.h"

class QDropEvent;
class QListWidget;
class QPoint;

// Whether the document browser's panes take a dragged folder or document,
// decided apart from the event handlers, which only gather the facts and act
// on the outcome. Drags carry the move action only; both panes refuse to move
// a folder into itself, whether dropped on its own item or shortcut or on the
// empty space of a window that has it open.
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
    // The folder the window has open, into which a drop on empty space moves.
    bool hasOpenFolder = false;
    int openFolderId = 0;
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

// What a drag event over a pane comes to: the outcome, the record that would
// be moved (read past the enter stage: the document when offered, else the
// folder) and the folder stored in the item under the pointer.
struct Decision
{
    Outcome outcome = Outcome::Refuse;
    kvis::data::Document document;
    kvis::data::Folder folder;
    int targetFolderId = 0;
};

using Rule = Outcome (*)(const Offer& offer);

// Gathers the facts of `event` over `pane` and lets `rule` decide. A drop
// whose bytes do not parse is logged. `openFolderId` is the folder the
// pane's window has open, when it has one.
Decision Decide(const QDropEvent& event, const QListWidget& pane, Stage stage, Rule rule,
                const int* openFolderId = nullptr);
// Accepts a drop whose record a pane has taken: it stays in the program.
void Take(QDropEvent& event);
// Takes the proposed action on Accept; otherwise refuses the position.
void Answer(QDropEvent& event, Outcome outcome);

// A press followed by a move starts a drag once the Manhattan distance is
// strictly larger than the toolkit's start-drag distance.
bool StartsDrag(const QPoint& pressed, const QPoint& now, int startDragDistance);

} // namespace droprules

#endif
