#ifndef QUILLON_STANDIN_STORE_H
#define QUILLON_STANDIN_STORE_H

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dictionary3.pb.h"
#include "user3.pb.h"

#include "session.h"

struct sqlite3;

namespace standin {

// The server's records in SQLite (a file, or ":memory:"). Every method is safe
// to call from the test thread while the server thread serves requests; a
// failing statement throws SqlError with its SQLSTATE.
class Store
{
public:
    using Rows = std::vector<std::vector<std::string>>;

    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Stores `user` (its user_name the 64-character hash, its password the
    // encoded form) and returns the new user_id.
    int insertUser(const kvis::data::User& user);
    std::optional<kvis::data::User> findUserByName(const std::string& userNameHash) const;
    std::optional<kvis::data::User> findUser(int userId) const;

    // A new session with a fresh random id (positive, never the null id).
    Session createSession(int userId, const std::string& key, const std::string& clientTimeStamp,
                          const std::string& creationDate);
    std::optional<Session> findSession(int sessionId) const;
    bool deleteSession(int sessionId);
    std::vector<Session> sessions() const;

    void insertDictionary(const kvis::data::Dictionary& word);
    // The user's words in the order they were stored; `word` narrows to one.
    std::vector<kvis::data::Dictionary> selectDictionary(int userId,
                                                        const std::optional<std::string>& word) const;

    // Any statement, for tests that inspect or prepare tables; NULL reads "".
    Rows query(const std::string& sql) const;

private:
    sqlite3* m_db = nullptr;
    // Held by every use of the database, which is opened without SQLite's
    // own locking.
    mutable std::mutex m_mutex;
};

} // namespace standin

#endif
