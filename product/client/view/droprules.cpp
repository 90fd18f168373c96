/*
 * Decides drag and drop over the browser panes without acting on it. Decide turns a QDropEvent
 * into an Offer: the formats present, the proposed action, the item type under the pointer, the
 * kind of source and the target and open folder ids. Past the Enter stage it also records whether
 * the dragged record parses. It then asks a Rule, MainPane or SidePane, for an Outcome. Answer
 * applies an Accept or Refuse to the event, and Take accepts a drop the pane has acted on.
 */
#include "droprules.h"

#include <QByteArray>
#include <QDropEvent>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMimeData>
#include <QPoint>
#include <QtGlobal>

#include "abstractpanelistwidget.h"
#include "datarole.h"
#include "itemtype.h"
#include "metatypes.h"
#include "recordmimedata.h"

namespace droprules {

namespace {

// These formats are tested with hasFormat and read back through RecordMimeData::Record.
const char* const DOCUMENT_FORMAT = "kvis/proto/Document";
const char* const FOLDER_FORMAT = "kvis/proto/Folder";

Source SourceOf(const QDropEvent& event, const QWidget* pane)
{
    const QObject* source = event.source();
    if (source == nullptr)
        return Source::None;
    // The pane is compared first because it is itself a QListWidget and would otherwise be classed
    // as AnotherList.
    if (source == pane)
        return Source::ThisPane;
    if (qobject_cast<const AbstractPaneListWidget*>(source))
        return Source::AnotherPane;
    if (qobject_cast<const QListWidget*>(source))
        return Source::AnotherList;
    return Source::NotAList;
}

template <class Record>
bool Parse(const QMimeData& data, const char* format, Record& record)
{
    const QByteArray bytes = RecordMimeData::Record(&data, QString::fromLatin1(format));
    // False when the bytes do not form a valid Record.
    return record.ParseFromArray(bytes.constData(), bytes.size());
}

bool OffersRecord(const Offer& offer)
{
    return offer.offersDocument || offer.offersFolder;
}

bool FromClientList(Source source)
{
    // NotAList and None, meaning other widgets, other applications and synthesized events, never
    // count.
    return source == Source::ThisPane || source == Source::AnotherPane || source == Source::AnotherList;
}

// A folder is read only when no document is offered; moving it into itself
// would make it its own parent. On empty space it would go into the folder
// the window has open.
bool FolderOntoItself(const Offer& offer)
{
    if (offer.offersDocument || !offer.offersFolder || !offer.parses)
        return false;
    // On an item, the ids are compared: dragging folder 12 onto an item that stores folder 12
    // gives true.
    if (offer.targetType != 0)
        return offer.draggedFolderId == offer.targetFolderId;
    // On empty space with no open folder, the drop cannot land in the dragged folder.
    return offer.hasOpenFolder && offer.draggedFolderId == offer.openFolderId;
}

// The record is read and moved into the target folder, or into the open one
// when `here` holds.
Outcome Move(const Offer& offer, bool here)
{
    if (!offer.parses)
        return Outcome::Refuse;
    // The document is checked first, so a drag that offers both records moves the document.
    if (offer.offersDocument)
        return here ? Outcome::MoveDocumentHere : Outcome::MoveDocumentInto;
    if (FolderOntoItself(offer))
        return Outcome::Refuse;
    return here ? Outcome::MoveFolderHere : Outcome::MoveFolderInto;
}

} // namespace

Outcome MainPane(const Offer& offer)
{
    // Both rules require the move action and at least one record format.
    if (!OffersRecord(offer) || offer.action != Qt::MoveAction)
        return Outcome::Refuse;
    const bool onFolder = offer.targetType == FolderItem;
    const bool onEmptySpace = offer.targetType == 0;
    switch (offer.stage) {
    case Stage::Enter:
        // Enter is accepted anywhere, because the position is judged on each move.
        return Outcome::Accept;
    case Stage::Move:
        // Own empty space still shows as a place to drop: only the drop can
        // tell the source apart.
        return (onFolder || onEmptySpace) && !FolderOntoItself(offer) ? Outcome::Accept : Outcome::Refuse;
    case Stage::Drop:
        if (!FromClientList(offer.source))
            return Outcome::Refuse;
        if (onEmptySpace)
            return offer.source == Source::ThisPane ? Outcome::Refuse : Move(offer, true);
        // Any item that is not a folder refuses the drop.
        return onFolder ? Move(offer, false) : Outcome::Refuse;
    }
    // Reached only for a Stage value outside the enum.
    return Outcome::Refuse;
}

Outcome SidePane(const Offer& offer)
{
    // Unlike the main pane, the side pane refuses drags that start in itself.
    const bool fromAnotherList = offer.source == Source::AnotherPane || offer.source == Source::AnotherList;
    if (!fromAnotherList || !OffersRecord(offer) || offer.action != Qt::MoveAction)
        return Outcome::Refuse;
    if (offer.stage == Stage::Enter)
        return Outcome::Accept;
    // Empty space and items that are not folders refuse both moves and drops.
    if (offer.targetType != HomeFolderItem && offer.targetType != FolderItem)
        return Outcome::Refuse;
    if (offer.stage == Stage::Move)
        return FolderOntoItself(offer) ? Outcome::Refuse : Outcome::Accept;
    // At Drop, Move refuses a record that does not parse or a folder dropped onto itself.
    return Move(offer, false);
}

Decision Decide(const QDropEvent& event, const QListWidget& pane, Stage stage, Rule rule,
                const int* openFolderId)
{
    Decision decision;
    const QMimeData* data = event.mimeData();
    // No item under the pointer means empty space, recorded as type 0.
    const QListWidgetItem* target = pane.itemAt(event.position().toPoint());
    Offer offer;
    offer.stage = stage;
    offer.offersDocument = data->hasFormat(QString::fromLatin1(DOCUMENT_FORMAT));
    offer.offersFolder = data->hasFormat(QString::fromLatin1(FOLDER_FORMAT));
    offer.action = event.proposedAction();
    offer.targetType = target == nullptr ? 0 : target->type();
    offer.source = SourceOf(event, &pane);
    // The folder id is read only from folder or Home Folder items; otherwise it stays 0.
    if (offer.targetType == FolderItem || offer.targetType == HomeFolderItem)
        decision.targetFolderId = target->data(FolderDataRole).value<kvis::data::Folder>().folder_id();
    offer.targetFolderId = decision.targetFolderId;
    offer.hasOpenFolder = openFolderId != nullptr;
    offer.openFolderId = openFolderId != nullptr ? *openFolderId : 0;
    // At Enter nothing is parsed, so parses keeps its default of true.
    if (stage != Stage::Enter) {
        if (offer.offersDocument) {
            offer.parses = Parse(*data, DOCUMENT_FORMAT, decision.document);
            // The parse failure is logged only at the drop, not on every move event.
            if (!offer.parses && stage == Stage::Drop)
                qCritical("document.ParseFromString() error!");
        } else if (offer.offersFolder) {
            offer.parses = Parse(*data, FOLDER_FORMAT, decision.folder);
            if (!offer.parses && stage == Stage::Drop)
                qCritical("folder.ParseFromString() error!");
            offer.draggedFolderId = decision.folder.folder_id();
        }
    }
    decision.outcome = rule(offer);
    return decision;
}

void Take(QDropEvent& event)
{
    RecordMimeData::Take(event.mimeData());
    event.acceptProposedAction();
}

void Answer(QDropEvent& event, Outcome outcome)
{
    // Only Accept accepts the event; every Move outcome and Refuse ignore it, so Answer suits the
    // enter and move stages.
    if (outcome == Outcome::Accept)
        event.acceptProposedAction();
    else
        event.ignore();
}

bool StartsDrag(const QPoint& pressed, const QPoint& now, int startDragDistance)
{
    // For example, a press at (0,0) and a pointer at (3,2) give a distance of 5. With a start-drag
    // distance of 5 this is not yet a drag; it takes 6.
    return (now - pressed).manhattanLength() > startDragDistance;
}

} // namespace droprules
