#ifndef QUILLON_CLIENT_VIEW_MESSAGEVIEWER_H
#define QUILLON_CLIENT_VIEW_MESSAGEVIEWER_H

#include <QPair>
#include <QPointer>
#include <QString>

#include "message3.pb.h"

class TextReader;

// What the message windows share to show a message chain: the read-only pane
// and the rules that fill it. The window that derives from it places the pane
// in its layout, which owns it from then on.
class MessageViewer
{
public:
    MessageViewer();
    virtual ~MessageViewer();

    MessageViewer(const MessageViewer&) = delete;
    MessageViewer& operator=(const MessageViewer&) = delete;

    // Whether the message may appear in a chain pane with these filters:
    // copied to the clipboard, exported to a text file, to a PDF file, printed.
    static bool canDisplayMessage(const kvis::data::Message& message, bool copy, bool text, bool pdf,
                                  bool print);
    // First the whole chain of the message, then its parent chain.
    QPair<QString, QString> getMessageChain(const kvis::data::Message& message, bool copy, bool text,
                                            bool pdf, bool print) const;
    // Replaces the pane's text with the whole chain.
    void displayMessageChain(const kvis::data::Message& message, bool copy, bool text, bool pdf, bool print);

protected:
    // Replaces the pane's text with `chain` (HTML), its wrapping fitted to it.
    void setMessageChainText(const QString& chain);

    // The chain pane; null once the window that placed it has deleted it.
    QPointer<TextReader> m_messageChainTextReader;
};

#endif
