#ifndef QUILLON_CLIENT_VIEW_DOCUMENTLOOKUPS_H
#define QUILLON_CLIENT_VIEW_DOCUMENTLOOKUPS_H

#include <functional>
#include <optional>
#include <string>

#include <QSet>

#include "document3.pb.h"
#include "folder3.pb.h"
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

// A rename or a redescribe: Made when the record, listed in its folder,
// satisfies `holds`; NotMade when it does not, or is no longer listed there.
changes::Found DocumentAs(int folderId, int documentId, const std::function<bool(const kvis::data::Document&)>& holds);
changes::Found FolderAs(int parentId, int folderId, const std::function<bool(const kvis::data::Folder&)>& holds);

// The ids a folder lists, read from the server right before a create (the
// pane may be behind); none when the folder could not be read.
std::optional<QSet<int>> DocumentIds(int folderId);
std::optional<QSet<int>> FolderIds(int parentId);

// A create: Made when the folder lists one as it was asked for (its name and
// its description) that was not among `before`. One that was there before,
// or one of that name made meanwhile with another description, proves
// nothing.
changes::Found DocumentCreated(int folderId, const kvis::data::Document& asked, const QSet<int>& before);
changes::Found FolderCreated(int parentId, const kvis::data::Folder& asked, const QSet<int>& before);

} // namespace documentlookups

#endif
