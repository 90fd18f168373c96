#ifndef QUILLON_CLIENT_VIEW_MESSAGECHAIN_H
#define QUILLON_CLIENT_VIEW_MESSAGECHAIN_H

#include <QPair>
#include <QString>

#include "message3.pb.h"

// The chain of a message as one HTML text: the message's own block, then the
// blocks of its ancestors in the server's order, joined by "<hr>". Each body
// is bounded and closed on its own before the join, so that no body hides or
// restyles another. The message viewer shows it; the windows store it in the
// message's chain caches.
namespace messagechain {

// Whether the message may appear in a chain pane with these content filters:
// it must be viewable, and each filter that is on needs its permission.
bool CanDisplayMessage(const kvis::data::Message& message, bool copy, bool text, bool pdf,
                       bool print);

// Whether the chain holds a body that the pre-scan could not vouch for and
// that was only rebuilt, not read by the toolkit: a pane tries such a chain
// aside before it reads it, whatever the whole looks like.
bool HoldsUntriedBody(const QString& chain);

// The header of the chain's first block (sender, dates, subject,
// recipients) as plain text, one line each: what a pane shows of the chain
// while its bodies are tried.
QString HeaderLines(const QString& chain);

// First the whole chain, then the chain of the ancestors alone. The chain is
// UTF-8 text throughout, as the messages are stored: one body's charset
// declaration decodes nothing of the others.
QPair<QString, QString> GetMessageChain(const kvis::data::Message& message, bool copy, bool text,
                                        bool pdf, bool print);

} // namespace messagechain

#endif
