#include "startup.h"

#include <malloc.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <QDir>
#include <QTemporaryFile>
#include <QtGlobal>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "leftoverfiles.h"
#include "spellchecker.h"
#include "timezonedatabase.h"
#include "utils.h"

namespace startup {

bool KeepFreedMemory()
{
    // mallopt answers 1 when it took the setting.
    const bool blocks = ::mallopt(M_MMAP_THRESHOLD, KEPT_BLOCK_BYTES) == 1;
    const bool top = ::mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES) == 1;
    return blocks && top;
}

namespace {

void ReadTimeZoneTable(TimeZoneDatabase& database, const QString& resourceName)
{
    std::string reason;
    {
        QTemporaryFile file;
        const QString path = utils::CopyResourceToTempororyFile(resourceName, file);
        const LeftoverFiles::Entry held(file.fileName());
        if (path.isEmpty())
            reason = "the resource cannot be copied";
        try {
            database.loadFromFile(path.toStdString());
        } catch (const std::exception& e) {
            // The client runs on without zones rather than not at all.
            if (reason.empty())
                reason = e.what();
            database.getTimeZoneDatabase() = TimeZoneDatabase::Database();
        }
    }
    if (reason.empty() && database.getTimeZoneDatabase().region_list().empty())
        reason = "no time zone in it";
    if (!reason.empty())
        qCritical("Quillon Client cannot load the time-zone table %s: %s",
                  qUtf8Printable(resourceName), reason.c_str());
}

} // namespace

void LoadTimeZoneTable(const QString& resourceName)
{
    // Read at the first look at the table: the console opens logged off and
    // converts no time until log-on.
    ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->setLoader(
        [resourceName](TimeZoneDatabase& database) { ReadTimeZoneTable(database, resourceName); });
}

namespace {

// The two copies of one build of the spell checker, removed with this
// holder whatever ends the process.
struct DictionaryCopies
{
    QTemporaryFile dictionary;
    QTemporaryFile affix;
    std::unique_ptr<LeftoverFiles::Entry> dictionaryHeld;
    std::unique_ptr<LeftoverFiles::Entry> affixHeld;
};

} // namespace

void LoadSpellChecker(const QString& dictionaryResourceName, const QString& affixResourceName)
{
    // The copies are made when the spell checker is built (copying the
    // dictionary was a third of the start-up, and most sessions check no
    // word before log-on), and go as soon as it has read them: some 860 KB
    // that nothing else reads.
    SpellChecker* spellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
    spellChecker->setFileMaker([dictionaryResourceName, affixResourceName] {
        auto copies = std::make_shared<DictionaryCopies>();
        const auto copy = [](const QString& resource, QTemporaryFile& file,
                             std::unique_ptr<LeftoverFiles::Entry>& held) {
            if (!file.open())
                return std::string();
            held = std::make_unique<LeftoverFiles::Entry>(file.fileName());
            return utils::CopyResourceToTempororyFile(resource, file).toStdString();
        };
        SpellChecker::MadeFiles files;
        files.dictionary = copy(dictionaryResourceName, copies->dictionary, copies->dictionaryHeld);
        files.affix = copy(affixResourceName, copies->affix, copies->affixHeld);
        files.keeper = copies;
        return files;
    });
    spellChecker->reset();
}

bool SystemLogReachable(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path);
    // The C library tries a datagram socket first and a stream socket next.
    for (const int type : {SOCK_DGRAM, SOCK_STREAM}) {
        const int fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

bool NoteUnreachableSystemLog(std::FILE* out, const char* path)
{
    if (SystemLogReachable(path))
        return false;
    std::fprintf(out,
                 "Quillon Client: the system log is not reachable at %s; audit lines show only in the "
                 "console's log pane (View Log).\n",
                 path);
    std::fflush(out);
    return true;
}

} // namespace startup
