#ifndef QUILLON_CLIENT_VIEW_DOCUMENTLOOKUPS_H
#define QUILLON_CLIENT_VIEW_DOCUMENTLOOKUPS_H

#include <functional>

#include "unsettledchange.h"

// Where the server files a document or a folder now, read outside the bus
// through the read judge: what a delete or a move of unknown outcome is
// looked up by before it is asked for again. Each calls `made` when it finds
// the change made, so that the window shows it.
namespace documentlookups {

// A move: Made when folder `folderId` lists the record, NotMade when it was
// read whole without it, Unknown when it could not be read (a refusal
// included).
changes::Found DocumentIn(int folderId, int documentId, const std::function<void()>& made);
changes::Found FolderIn(int parentId, int folderId, const std::function<void()>& made);
// A delete: Made when the folder that held the record, read whole, no longer
// lists it.
changes::Found DocumentGone(int folderId, int documentId, const std::function<void()>& made);
changes::Found FolderGone(int parentId, int folderId, const std::function<void()>& made);

} // namespace documentlookups

#endif
