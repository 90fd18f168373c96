#ifndef QUILLON_CLIENT_VIEW_MESSAGEREADERMIXIN_H
#define QUILLON_CLIENT_VIEW_MESSAGEREADERMIXIN_H

#include <QPointer>

#include "messageviewer.h"

class QCheckBox;
class QLabel;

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
    QPointer<QLabel> m_filterContentsLabel;
    QPointer<QCheckBox> m_filterContentsCopiedToClipboard;
    QPointer<QCheckBox> m_filterContentsExportedToTextFile;
    QPointer<QCheckBox> m_filterContentsExportedToPdfFile;
    QPointer<QCheckBox> m_filterContentsPrinted;
};

#endif
