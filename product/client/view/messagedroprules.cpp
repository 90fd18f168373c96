/*
 * Decides whether a pane takes a dragged message. AcceptsDrop first applies AcceptsDrag, then
 * refuses unparsed data, drops into the same folder and empty tree space. The message list takes
 * only another window's list; a folder entry takes either list.
 */
#include "messagedroprules.h"

#include "messagebrowsermainpanetreewidget.h"

namespace messagedroprules {

bool AcceptsDrag(bool offersMessage, Qt::DropAction action)
{
    return offersMessage && action == Qt::MoveAction;
}

bool AcceptsDrop(bool offersMessage, Qt::DropAction action, Source source, Target target, bool parses,
                 bool sameFolder)
{
    if (!AcceptsDrag(offersMessage, action) || !parses || sameFolder || target == Target::Nothing)
        return false;
    if (target == Target::MessageList)
        return source == Source::AnotherList;
    return source == Source::ThisList || source == Source::AnotherList;
}

Source SourceOf(const QObject* dragSource, const QTreeWidget* receiver)
{
    if (dragSource == nullptr)
        return Source::None;
    const auto* list = qobject_cast<const MessageBrowserMainPaneTreeWidget*>(dragSource);
    // Any source that is not a browser message list, including another widget of the client, is
    // OtherWidget, which AcceptsDrop never takes.
    if (list == nullptr)
        return Source::OtherWidget;
    // The folder tree counts its own window's list as "this list".
    if (list == receiver || list->window() == receiver->window())
        return Source::ThisList;
    return Source::AnotherList;
}

} // namespace messagedroprules
