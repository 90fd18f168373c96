// The one decision behind every drag enter, move and drop of the document
// browser's panes, as a table: what is offered, how, onto what and from where.
#include <QPoint>

#include <gtest/gtest.h>

#include "droprules.h"
#include "itemtype.h"
#include "outcomeprinters.h"

namespace {

using droprules::Offer;
using droprules::Outcome;
using droprules::Source;
using droprules::Stage;

enum Formats { Document = 1, Folder = 2, Both = 3, Neither = 0 };

struct Row
{
    const char* what;
    Stage stage;
    int formats;
    Qt::DropAction action;
    int target;
    Source source;
    bool parses;
    // For a folder read from the drag: whether the target is that folder
    // (on empty space: the folder the window has open).
    bool ontoItself;
    Outcome mainPane;
    Outcome sidePane;
};

Offer OfferOf(const Row& row)
{
    Offer offer;
    offer.stage = row.stage;
    offer.offersDocument = (row.formats & Document) != 0;
    offer.offersFolder = (row.formats & Folder) != 0;
    offer.action = row.action;
    offer.targetType = row.target;
    offer.source = row.source;
    offer.parses = row.parses;
    offer.draggedFolderId = 7;
    offer.targetFolderId = row.ontoItself ? 7 : 9;
    offer.hasOpenFolder = true;
    offer.openFolderId = row.ontoItself ? 7 : 9;
    return offer;
}

constexpr Qt::DropAction Move = Qt::MoveAction;
constexpr Qt::DropAction Copy = Qt::CopyAction;
constexpr Outcome Refuse = Outcome::Refuse;
constexpr Outcome Accept = Outcome::Accept;

const Row Rows[] = {
    // Entering: the main pane looks only at the formats and the action; the
    // side pane also at the source.
    {"document from another pane", Stage::Enter, Document, Move, 0, Source::AnotherPane, true, false, Accept, Accept},
    {"folder from this pane", Stage::Enter, Folder, Move, 0, Source::ThisPane, true, false, Accept, Refuse},
    {"copy action", Stage::Enter, Document, Copy, 0, Source::AnotherPane, true, false, Refuse, Refuse},
    {"no record format", Stage::Enter, Neither, Move, 0, Source::AnotherPane, true, false, Refuse, Refuse},
    {"another application", Stage::Enter, Document, Move, 0, Source::None, true, false, Accept, Refuse},
    {"a widget that is no list", Stage::Enter, Document, Move, 0, Source::NotAList, true, false, Accept, Refuse},

    // Moving over the panes' items.
    {"over a folder", Stage::Move, Document, Move, FolderItem, Source::AnotherPane, true, false, Accept, Accept},
    {"over empty space", Stage::Move, Document, Move, 0, Source::AnotherPane, true, false, Accept, Refuse},
    {"over own empty space", Stage::Move, Document, Move, 0, Source::ThisPane, true, false, Accept, Refuse},
    {"over Home Folder", Stage::Move, Folder, Move, HomeFolderItem, Source::AnotherPane, true, false, Refuse, Accept},
    {"over Home Groups", Stage::Move, Document, Move, HomeGroupsItem, Source::AnotherPane, true, false, Refuse,
     Refuse},
    {"over a document", Stage::Move, Document, Move, DocumentItem, Source::AnotherPane, true, false, Refuse, Refuse},
    {"over a folder itself", Stage::Move, Folder, Move, FolderItem, Source::AnotherPane, true, true, Refuse, Refuse},

    // Dropping.
    {"document on a folder", Stage::Drop, Document, Move, FolderItem, Source::AnotherPane, true, false,
     Outcome::MoveDocumentInto, Outcome::MoveDocumentInto},
    {"document from this pane on a folder", Stage::Drop, Document, Move, FolderItem, Source::ThisPane, true, false,
     Outcome::MoveDocumentInto, Refuse},
    {"folder on a folder", Stage::Drop, Folder, Move, FolderItem, Source::AnotherList, true, false,
     Outcome::MoveFolderInto, Outcome::MoveFolderInto},
    {"folder on Home Folder", Stage::Drop, Folder, Move, HomeFolderItem, Source::AnotherPane, true, false, Refuse,
     Outcome::MoveFolderInto},
    {"document on another browser's empty space", Stage::Drop, Document, Move, 0, Source::AnotherPane, true, false,
     Outcome::MoveDocumentHere, Refuse},
    {"folder on another browser's empty space", Stage::Drop, Folder, Move, 0, Source::AnotherPane, true, false,
     Outcome::MoveFolderHere, Refuse},
    {"document on own empty space", Stage::Drop, Document, Move, 0, Source::ThisPane, true, false, Refuse, Refuse},
    {"on a document", Stage::Drop, Document, Move, DocumentItem, Source::AnotherPane, true, false, Refuse, Refuse},
    {"on a document key", Stage::Drop, Document, Move, DocumentKeyItem, Source::AnotherPane, true, false, Refuse,
     Refuse},
    {"on a folder key", Stage::Drop, Folder, Move, FolderKeyItem, Source::AnotherPane, true, false, Refuse, Refuse},
    {"on a group key", Stage::Drop, Document, Move, GroupKeyItem, Source::AnotherPane, true, false, Refuse, Refuse},
    {"on a user", Stage::Drop, Folder, Move, UserItem, Source::AnotherPane, true, false, Refuse, Refuse},
    {"from another application", Stage::Drop, Document, Move, FolderItem, Source::None, true, false, Refuse, Refuse},
    {"from a widget that is no list", Stage::Drop, Document, Move, FolderItem, Source::NotAList, true, false, Refuse,
     Refuse},
    {"copy action at the drop", Stage::Drop, Document, Copy, FolderItem, Source::AnotherPane, true, false, Refuse,
     Refuse},
    {"both formats read as a document", Stage::Drop, Both, Move, FolderItem, Source::AnotherPane, true, false,
     Outcome::MoveDocumentInto, Outcome::MoveDocumentInto},
    // No fallback to the folder bytes when the document bytes do not parse.
    {"both formats, document bytes broken", Stage::Drop, Both, Move, FolderItem, Source::AnotherPane, false, false,
     Refuse, Refuse},
    {"folder bytes broken", Stage::Drop, Folder, Move, FolderItem, Source::AnotherPane, false, false, Refuse, Refuse},
    // A folder would become its own parent.
    {"folder on its own item", Stage::Drop, Folder, Move, FolderItem, Source::ThisPane, true, true, Refuse, Refuse},
    {"folder on its own shortcut", Stage::Drop, Folder, Move, FolderItem, Source::AnotherPane, true, true, Refuse,
     Refuse},
    {"over the empty space of a window that has the folder open", Stage::Move, Folder, Move, 0, Source::AnotherPane,
     true, true, Refuse, Refuse},
    {"folder on the empty space of a window that has it open", Stage::Drop, Folder, Move, 0, Source::AnotherPane, true,
     true, Refuse, Refuse},
    // Only a folder read from the drag is compared: a document on its own
    // folder is an ordinary move.
    {"document with both formats on the dragged folder's item", Stage::Drop, Both, Move, FolderItem,
     Source::AnotherPane, true, true, Outcome::MoveDocumentInto, Outcome::MoveDocumentInto},
    {"document with both formats on the empty space of a window that has the folder open", Stage::Drop, Both, Move, 0,
     Source::AnotherPane, true, true, Outcome::MoveDocumentHere, Refuse},
};

// A window that has no folder open (Home Groups, a user) compares nothing:
// its empty space takes the folder, which the window then does not move.
TEST(DropRulesTest, EmptySpaceWithoutAnOpenFolderComparesNothing)
{
    Offer offer;
    offer.stage = Stage::Drop;
    offer.offersFolder = true;
    offer.source = Source::AnotherPane;
    offer.draggedFolderId = 0;
    offer.hasOpenFolder = false;
    EXPECT_EQ(droprules::MainPane(offer), Outcome::MoveFolderHere);
    offer.hasOpenFolder = true;
    EXPECT_EQ(droprules::MainPane(offer), Refuse);
}

TEST(DropRulesTest, EachPaneDecidesEveryOfferByTheTable)
{
    for (const Row& row : Rows) {
        const Offer offer = OfferOf(row);
        EXPECT_EQ(droprules::MainPane(offer), row.mainPane) << "main pane: " << row.what;
        EXPECT_EQ(droprules::SidePane(offer), row.sidePane) << "side pane: " << row.what;
    }
}

TEST(DropRulesTest, ADragStartsOnlyBeyondTheStartDragDistance)
{
    const QPoint pressed(10, 10);
    const struct
    {
        QPoint now;
        bool starts;
    } cases[] = {
        {QPoint(10, 10), false},
        {QPoint(20, 10), false}, // equal: |10| + |0| = 10
        {QPoint(15, 5), false},  // equal the other way: 5 + 5
        {QPoint(21, 10), true},  // one more
        {QPoint(4, 4), true},    // 6 + 6 = 12, backwards
    };
    for (const auto& c : cases)
        EXPECT_EQ(droprules::StartsDrag(pressed, c.now, 10), c.starts) << c.now.x() << "," << c.now.y();
}

} // namespace
