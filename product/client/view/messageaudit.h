#ifndef QUILLON_CLIENT_VIEW_MESSAGEAUDIT_H
#define QUILLON_CLIENT_VIEW_MESSAGEAUDIT_H

#include <string>

#include "buscodes.h"
#include "message3.pb.h"

// The local audit request of the message windows for content that left or
// entered a message pane: copy (-13), PDF export (-16), text export (-17),
// paste (-19) or print (-21), with a copy of the message and the size. Empty
// when the opcode is none of these or the request does not serialize.
std::string MessageAuditPayload(common::Opcode majorOpcode, const kvis::data::Message& message, uint bytes);

#endif
