#ifndef QUILLON_GUI_LOG_LOCALACTION_H
#define QUILLON_GUI_LOG_LOCALACTION_H

#include <string>

#include "document3.pb.h"
#include "logdetail.h"
#include "logevent.h"
#include "message3.pb.h"

// The reading of the local audit requests (clipboard, export, print), which
// all carry a document or a message and the size of what left or entered it.
namespace localaction {

// How the action moved content: out of the client (copy, export, print) or
// into it (paste).
enum Direction
{
    Inbound = 0,
    Outbound = 1
};

// Checks the document and adds its id and, with details, the direction, the
// size and the name. `nameExpected`: a request without a name is reported,
// but still logged, as the name is only a detail.
bool AddDocument(LogEvent& event, bool hasDocument, const kvis::data::Document& document, int size,
                 Direction direction, bool nameExpected);
// A message is there and has a valid id; otherwise it is reported and false.
bool CheckMessage(bool hasMessage, const kvis::data::Message& message);
// The same as AddDocument for a message and its subject.
bool AddMessage(LogEvent& event, bool hasMessage, const kvis::data::Message& message, int size,
                Direction direction, bool subjectExpected);

template <class Request>
bool HandleDocumentRequest(LogEvent& event, const std::string& bytes, Direction direction,
                           bool nameExpected)
{
    Request request;
    if (!logdetail::Parse(request, bytes))
        return false;
    return AddDocument(event, request.has_document(), request.document(), request.size(), direction,
                       nameExpected);
}

template <class Request>
bool HandleMessageRequest(LogEvent& event, const std::string& bytes, Direction direction,
                          bool subjectExpected)
{
    Request request;
    if (!logdetail::Parse(request, bytes))
        return false;
    return AddMessage(event, request.has_message(), request.message(), request.size(), direction,
                      subjectExpected);
}

} // namespace localaction

#endif
