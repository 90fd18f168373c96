#ifndef QUILLON_CLIENT_RECORDKIND_H
#define QUILLON_CLIENT_RECORDKIND_H

// What a change of unknown outcome is held by: the record it changes, whatever
// the change (a rename, a move, a mark, a save, a delete), so that any later
// change of that record looks it up first. A create has no record yet: it is
// held by where it goes (a paste by the record it copies).
enum class RecordKind {
    Document,
    Folder,
    Message,
    MessageFolder,
    Group,
    DocumentKey,
    FolderKey,
    NewDocument,
    NewFolder,
    PastedDocument,
    NewMessage,
    NewMessageFolder,
    NewGroup,
    // A reply or a forward, held by the message it answers.
    Answer,
};

#endif
