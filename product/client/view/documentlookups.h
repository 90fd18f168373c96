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

// The ids a folder lists, read right before a create; none when the folder
// could not be read.
std::optional<QSet<int>> DocumentIds(int folderId);
std::optional<QSet<int>> FolderIds(int parentId);

// A create: Made when the folder lists one of that name that was not among
// `before`. One of that name that was there before proves nothing: without
// `before`, it leaves the create Unknown.
changes::Found DocumentCreated(int folderId, const std::string& name, const std::optional<QSet<int>>& before);
changes::Found FolderCreated(int parentId, const std::string& name, const std::optional<QSet<int>>& before);

} // namespace documentlookups

#endif
