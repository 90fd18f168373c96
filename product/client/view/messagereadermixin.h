#ifndef QUILLON_CLIENT_VIEW_MESSAGEREADERMIXIN_H
#define QUILLON_CLIENT_VIEW_MESSAGEREADERMIXIN_H

#include <initializer_list>

#include <QPointer>
#include <Qt>

#include "message3.pb.h"

#include "messageviewer.h"

class QAction;
class QCheckBox;
class QLabel;
class QPoint;
class QWidget;

// What the message editor and the message reader share below the viewer: the
// read-only chain pane and the four filters that narrow the chain to the
// messages that may be copied, exported to a text or PDF file, or printed.
// The window places the widgets in its layout; until then they belong to the
// mixin, which deletes whatever no window took.
class MessageReaderMixin : public MessageViewer
{
public:
    MessageReaderMixin();
    ~MessageReaderMixin() override;

protected:
    // Draws the chain from `message` under the filters as they stand.
    void displayFilteredChain(const kvis::data::Message& message);
    // Copy and Select All open, and the chain can be selected as
    // `selectable` says, only while the copy filter is checked.
    void applyCopyFilter(int state, QAction* copy, QAction* selectAll, Qt::TextInteractionFlags selectable);
    // Each other filter opens its own actions only while it is checked.
    static void applyFilter(int state, std::initializer_list<QAction*> actions);
    void execChainContextMenu(QWidget* parent, QPoint point, QAction* copy, QAction* selectAll, QAction* find);

    QPointer<QLabel> m_filterContentsLabel;
    QPointer<QCheckBox> m_filterContentsCopiedToClipboard;
    QPointer<QCheckBox> m_filterContentsExportedToTextFile;
    QPointer<QCheckBox> m_filterContentsExportedToPdfFile;
    QPointer<QCheckBox> m_filterContentsPrinted;
};

#endif
