/*
 * Searches the session user's messages, as sent or as received copies, by folder, sender name,
 * subject, body text and creation or modification dates. Each request's repeated criteria become
 * SQL conditions over the message `m` joined with its sender `u`, which both searches add after
 * their own owner and folder filters. The query returns matching ids in id order. Each id is then
 * read back in full through MessageTables::chain, so a message only reaches the reply when the
 * session user may see it. The received search then stamps each returned message with its copy's
 * columns, walking the reply and the rows in step.
 */
#include "messagesearch.h"

#include <string>
#include <vector>

#include "messagetables.h"
#include "searchconditions.h"
#include "sqltext.h"

namespace standin {
namespace messagesearch {

namespace {

using searchconditions::AddDateConditions;
using searchconditions::AddTextConditions;
using searchconditions::JoinConditions;
using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

// True when the request sets the logical operator or any criterion list has at least one entry. A
// request with only the operator set still counts, so IsSearch treats it as a search with no
// conditions.
template <class Request>
bool HasCriteria(const Request& r)
{
    return r.has_logical_operator() || r.message_from_equal_size() > 0 || r.message_from_not_equal_size() > 0
        || r.message_from_like_size() > 0 || r.message_from_not_like_size() > 0
        || r.message_subject_equal_size() > 0 || r.message_subject_not_equal_size() > 0
        || r.message_subject_like_size() > 0 || r.message_subject_not_like_size() > 0
        || r.message_body_contains_size() > 0 || r.message_creation_date_equal_size() > 0
        || r.message_creation_date_not_equal_size() > 0 || r.message_creation_date_less_than_size() > 0
        || r.message_creation_date_greater_than_size() > 0
        || r.message_creation_date_less_than_or_equal_size() > 0
        || r.message_creation_date_greater_than_or_equal_size() > 0 || r.message_modification_date_equal_size() > 0
        || r.message_modification_date_not_equal_size() > 0 || r.message_modification_date_less_than_size() > 0
        || r.message_modification_date_greater_than_size() > 0
        || r.message_modification_date_less_than_or_equal_size() > 0
        || r.message_modification_date_greater_than_or_equal_size() > 0;
}

// The sender as the result list shows it: "Last, First Middle".
const char* const SenderName = "(u.user_last_name || ', ' || u.user_first_name"
                               " || CASE WHEN u.user_middle_name <> '' THEN ' ' || u.user_middle_name ELSE '' END)";

// The criteria over `messages m` joined with the sender `u`; both requests
// name their fields alike.
template <class Request>
std::string Criteria(const Request& r)
{
    std::vector<std::string> conditions;
    // "From" values are compared with the SenderName expression, not a single column, so an equal
    // or like value must follow its shape: last name, comma and space, first name, and the middle
    // name only when non-empty, as in "Doe, Jane Ann" or "Doe, Jane".
    AddTextConditions(SenderName, r.message_from_equal(), r.message_from_not_equal(), r.message_from_like(),
                      r.message_from_not_like(), conditions);
    AddTextConditions("m.message_subject", r.message_subject_equal(), r.message_subject_not_equal(),
                      r.message_subject_like(), r.message_subject_not_like(), conditions);
    // instr gives the 1-based position of the first occurrence and 0 when the text is absent, so
    // "> 0" is a substring test. Each value adds its own condition, and these are joined like
    // every other condition.
    for (const std::string& v : r.message_body_contains())
        conditions.push_back("instr(m.message_body, " + Quote(v) + ") > 0");
    AddDateConditions("m.message_creation_date", r.message_creation_date_equal(), r.message_creation_date_not_equal(),
                      r.message_creation_date_less_than(), r.message_creation_date_greater_than(),
                      r.message_creation_date_less_than_or_equal(), r.message_creation_date_greater_than_or_equal(),
                      conditions);
    AddDateConditions("m.message_modification_date", r.message_modification_date_equal(),
                      r.message_modification_date_not_equal(), r.message_modification_date_less_than(),
                      r.message_modification_date_greater_than(), r.message_modification_date_less_than_or_equal(),
                      r.message_modification_date_greater_than_or_equal(), conditions);
    // Only LOGICAL_OR asks for "any" joining; an unset or other operator passes false. The callers
    // append the result only when it is non-empty, so a request with no criteria adds no "AND".
    return JoinConditions(conditions, r.logical_operator() == Request::LOGICAL_OR);
}

// The ids found, read back whole through the message chain's reader.
template <class Reply>
void AddMessages(const Store::Rows& rows, int sessionUserId, Store& store, Reply& reply)
{
    MessageTables tables(store);
    for (const auto& row : rows) {
        // chain leaves out messages the viewer may not see, so its front can be an ancestor rather
        // than the found message. Comparing the front's id with the row's id adds only the found
        // message itself. A message hidden from the viewer is dropped here rather than replaced by
        // its parent.
        auto chain = tables.chain(ToInt(row.front()), sessionUserId);
        if (!chain.empty() && chain.front().message_id() == ToInt(row.front()))
            *reply.add_message() = std::move(chain.front());
    }
}

} // namespace

bool IsSearch(const kvis::data::SelectMessageRequest& select)
{
    // The folder id counts as a search on its own, even with no criteria set.
    return select.has_message_folder_id() || HasCriteria(select);
}

bool IsSearch(const kvis::data::SelectMessageUserRequest& select)
{
    return select.has_message_user_message_folder_id() || HasCriteria(select);
}

void SearchMessages(const kvis::data::SelectMessageRequest& select, int sessionUserId, Store& store,
                    kvis::data::SelectMessageReply& reply)
{
    // Only messages whose sender is the session user qualify. The users join is there so
    // SenderName can name u's columns in the criteria.
    std::string sql = "SELECT m.message_id FROM messages m JOIN users u ON u.user_id = m.message_user_id"
                      " WHERE m.message_user_id = "
                      + Number(sessionUserId);
    if (select.has_message_folder_id())
        sql += " AND m.message_folder_id = " + Number(select.message_folder_id());
    const std::string criteria = Criteria(select);
    if (!criteria.empty())
        sql += " AND " + criteria;
    // Ordering by id fixes the reply's order, and SearchMessageUsers relies on the same ordering
    // to line replies up with rows.
    AddMessages(store.query(sql + " ORDER BY m.message_id"), sessionUserId, store, reply);
}

void SearchMessageUsers(const kvis::data::SelectMessageUserRequest& select, int sessionUserId, Store& store,
                        kvis::data::SelectMessageUserReply& reply)
{
    // The copy's owner is the session user, and the folder filter applies to the copy's folder,
    // not the message's. Columns 1 to 5 feed the copy fields set below, in this order.
    std::string sql = "SELECT m.message_id, mu.message_user_user_id, mu.message_user_message_folder_id,"
                      " mu.message_user_field, mu.message_user_properties, mu.message_user_creation_date"
                      " FROM message_users mu"
                      " JOIN messages m ON m.message_id = mu.message_user_message_id"
                      " JOIN users u ON u.user_id = m.message_user_id WHERE mu.message_user_user_id = "
                      + Number(sessionUserId);
    if (select.has_message_user_message_folder_id())
        sql += " AND mu.message_user_message_folder_id = " + Number(select.message_user_message_folder_id());
    const std::string criteria = Criteria(select);
    if (!criteria.empty())
        sql += " AND " + criteria;
    // The rows are kept, because the loop below reads the copy columns back from them after
    // AddMessages has built the reply.
    const Store::Rows rows = store.query(sql + " ORDER BY m.message_id");
    AddMessages(rows, sessionUserId, store, reply);
    // Each one the user's received copy, as the copies' listing gives it: the
    // client opens such a letter in the reader, not in the sender's editor.
    for (int i = 0, row = 0; i < reply.message_size() && row < static_cast<int>(rows.size()); ++row) {
        kvis::data::Message* copy = reply.mutable_message(i);
        // AddMessages may drop rows, so the reply can be shorter than the rows. Both are in
        // message id order, so a row that does not match the current reply message is skipped and
        // i moves only on a match. Example: the rows hold ids 4, 7 and 9, and 7 was dropped,
        // leaving the reply as 4 and 9. Reply 0 takes row 0. Reply 1 (id 9) skips row 1 (id 7) and
        // takes row 2.
        if (copy->message_id() != ToInt(rows[row][0]))
            continue;
        copy->set_message_user_is_recipient(true);
        copy->set_message_user_message_id(copy->message_id());
        copy->set_message_user_user_id(ToInt(rows[row][1]));
        copy->set_message_user_message_folder_id(ToInt(rows[row][2]));
        copy->set_message_user_field(ToInt(rows[row][3]));
        copy->set_message_user_properties(ToInt(rows[row][4]));
        copy->set_message_user_creation_date(rows[row][5]);
        ++i;
    }
}

} // namespace messagesearch
} // namespace standin
