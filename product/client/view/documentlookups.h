#ifndef QUILLON_CLIENT_VIEW_DOCUMENTLOOKUPS_H
#define QUILLON_CLIENT_VIEW_DOCUMENTLOOKUPS_H

#include "unsettledchange.h"

// Where the server files a document or a folder now, read outside the bus
// through the read judge: what a delete or a move of unknown outcome is
// looked up by before it is asked for again.
namespace documentlookups {

// Made: the folder `folderId` lists the document; NotMade: it was read whole
// and does not; Unknown: it could not be read (a refusal included).
changes::Found DocumentIn(int folderId, int documentId);
// The same for a folder among the subfolders of `parentId`.
changes::Found FolderIn(int parentId, int folderId);
// A delete is made where the record is no longer listed.
changes::Found Gone(changes::Found listed);

} // namespace documentlookups

#endif
