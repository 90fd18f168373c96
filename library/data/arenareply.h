#ifndef QUILLON_DATA_ARENAREPLY_H
#define QUILLON_DATA_ARENAREPLY_H

#include <string>

#include <google/protobuf/arena.h>

#include "parsereply.h"

namespace data {

// The blocks of an arena that holds replies or the records read from them:
// small replies stay in one block; long listings grow in large ones.
inline google::protobuf::ArenaOptions ReplyArenaOptions()
{
    google::protobuf::ArenaOptions options;
    options.start_block_size = 16 * 1024;
    options.max_block_size = 4 * 1024 * 1024;
    return options;
}

// A reply record parsed on a protobuf arena of its own. Its records and texts
// are carved out of a few large blocks that all go at once with the ArenaReply,
// instead of one heap allocation and one free for each: a listing of ten
// thousand documents parses about half again as fast as into a reused message
// on the heap, and several times as fast as into a fresh one. Parsing again
// reuses the records the arena already holds. The exchanges read into it
// through mutableReply(); a view reads a reply it was handed with parse().
template <typename Reply>
class ArenaReply
{
public:
    ArenaReply()
        : m_arena(ReplyArenaOptions()),
          m_reply(google::protobuf::Arena::CreateMessage<Reply>(&m_arena))
    {
    }
    ArenaReply(const ArenaReply&) = delete;
    ArenaReply& operator=(const ArenaReply&) = delete;

    // Replaces the reply with the one `bytes` hold; false when they hold none
    // (the reply is then empty).
    bool parse(const std::string& bytes) { return ParseReply(bytes, *m_reply); }

    const Reply& get() const { return *m_reply; }
    // The message on the arena, for the exchanges that parse into a caller's
    // reply message.
    Reply& mutableReply() { return *m_reply; }
    const Reply* operator->() const { return m_reply; }

private:
    google::protobuf::Arena m_arena;
    Reply* m_reply;
};

} // namespace data

#endif
