/*
 * Decides, for the file-name hooks, whether a use of a name may go on, and records every refused
 * use. allow and allowLookUp fill the rules, which are read without a lock and so are to be
 * complete before start. start records the working folder and the listing switch, then turns
 * watching on. Each hooked call then reaches allowed, which builds an absolute clean name, matches
 * it against the rules, may print a line to stderr and keeps refusals in fixed buffers that
 * violations and violationCount read after stop.
 */
#include "fileaccesswatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "fileaccesscheck.h"

namespace {

constexpr std::size_t LONGEST_NAME = 4096;
// Only this many refusals keep their text; violationsSeen goes on counting past it.
constexpr int KEPT_VIOLATIONS = 32;

struct Rules
{
    // Folders end in '/'; files do not.
    std::vector<std::string> allowed;
    // Names under these may be looked up, and opened for reading when they are regular files, but
    // are never opened to write.
    std::vector<std::string> lookUpOnly;
};

Rules& TheRules()
{
    static Rules rules;
    return rules;
}

// Atomic because hooks on every thread read it; listing and workingFolder are plain, and start
// writes them before it sets this flag.
std::atomic<bool> watchingNow{false};
bool listing = false;
char workingFolder[LONGEST_NAME];

std::atomic<int> violationsSeen{0};
// fetch_add in Keep hands each refusal its own row, so concurrent refusals never share one; the 16
// extra bytes hold the operation word and a space.
char keptViolations[KEPT_VIOLATIONS][LONGEST_NAME + 16];

// Appends `text` to `out` (capacity `size`, `length` used); false when it does
// not fit.
bool Append(char* out, std::size_t size, std::size_t& length, const char* text, std::size_t count)
{
    // The +1 keeps room for the terminator. With size 8 and length 5, a count of 2 fits and a
    // count of 3 fails, leaving out unchanged.
    if (length + count + 1 > size)
        return false;
    std::memcpy(out + length, text, count);
    length += count;
    out[length] = '\0';
    return true;
}

// The absolute, lexically clean name of `path` relative to `folder` in `out`;
// false when it cannot be known (a name too long, a descriptor without a name).
bool CleanName(int folder, const char* path, char* out, std::size_t size)
{
    // Room for a folder name, a slash, a path of the same limit and the terminator.
    char joined[2 * LONGEST_NAME + 2];
    std::size_t length = 0;
    joined[0] = '\0';
    if (path[0] != '/') {
        if (folder == fuzz::fileaccesscheck::WORKING_FOLDER) {
            if (!Append(joined, sizeof joined, length, workingFolder, std::strlen(workingFolder)))
                return false;
        } else {
            // Any other descriptor's folder is read from its /proc link; the digits come out
            // lowest first and are copied back in reverse.
            char link[64] = "/proc/self/fd/";
            std::size_t linkLength = std::strlen(link);
            char digits[16];
            int count = 0;
            unsigned value = folder < 0 ? 0u : static_cast<unsigned>(folder);
            do {
                digits[count++] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value != 0);
            while (count > 0)
                link[linkLength++] = digits[--count];
            link[linkLength] = '\0';
            const ssize_t n = ::readlink(link, joined, LONGEST_NAME);
            // readlink writes no terminator, and a result that is not an absolute name cannot be
            // joined, so the use is refused.
            if (n <= 0 || joined[0] != '/')
                return false;
            length = static_cast<std::size_t>(n);
            joined[length] = '\0';
        }
        if (!Append(joined, sizeof joined, length, "/", 1))
            return false;
    }
    if (!Append(joined, sizeof joined, length, path, std::strlen(path)))
        return false;

    // Components one by one; ".." takes the last one off again.
    std::size_t outLength = 0;
    out[0] = '\0';
    // Purely lexical: "/a/./b/../c" becomes "/a/c", and ".." at the root stays at the root.
    for (std::size_t i = 0; i < length;) {
        while (i < length && joined[i] == '/')
            ++i;
        std::size_t end = i;
        while (end < length && joined[end] != '/')
            ++end;
        const std::size_t count = end - i;
        if (count == 1 && joined[i] == '.') {
        } else if (count == 2 && joined[i] == '.' && joined[i + 1] == '.') {
            while (outLength > 0 && out[outLength - 1] != '/')
                --outLength;
            if (outLength > 0)
                --outLength;
            out[outLength] = '\0';
        } else if (count > 0) {
            if (!Append(out, size, outLength, "/", 1) || !Append(out, size, outLength, joined + i, count))
                return false;
        }
        i = end;
    }
    // Every component was taken off again, as with "/..", so the name is the root.
    if (outLength == 0)
        return Append(out, size, outLength, "/", 1);
    return true;
}

bool Within(const std::string& rule, const char* name)
{
    const std::size_t length = rule.size();
    // A folder rule matches the folder itself and everything below it: "/tmp/x/" matches "/tmp/x"
    // and "/tmp/x/y" but not "/tmp/xy".
    if (length > 0 && rule[length - 1] == '/') {
        return std::strncmp(name, rule.data(), length) == 0
            || (std::strncmp(name, rule.data(), length - 1) == 0 && name[length - 1] == '\0');
    }
    return std::strcmp(name, rule.data()) == 0;
}

void Keep(const char* what, const char* name)
{
    const int index = violationsSeen.fetch_add(1);
    if (index >= KEPT_VIOLATIONS)
        return;
    char* slot = keptViolations[index];
    std::size_t length = 0;
    slot[0] = '\0';
    Append(slot, sizeof keptViolations[index], length, what, std::strlen(what));
    Append(slot, sizeof keptViolations[index], length, " ", 1);
    Append(slot, sizeof keptViolations[index], length, name, ::strnlen(name, LONGEST_NAME));
}

void List(const char* what, const char* name, bool allowed)
{
    char line[LONGEST_NAME + 64];
    std::size_t length = 0;
    line[0] = '\0';
    Append(line, sizeof line, length, "file access: ", 13);
    Append(line, sizeof line, length, what, std::strlen(what));
    Append(line, sizeof line, length, " ", 1);
    Append(line, sizeof line, length, name, ::strnlen(name, LONGEST_NAME));
    if (!allowed)
        Append(line, sizeof line, length, " REFUSED", 8);
    Append(line, sizeof line, length, "\n", 1);
    // Written straight to descriptor 2 so that listing uses no stdio buffer and no allocation.
    [[maybe_unused]] const ssize_t written = ::write(2, line, length);
}

} // namespace

namespace fuzz::fileaccesscheck {

bool watching()
{
    return watchingNow.load(std::memory_order_relaxed);
}

bool allowed(Operation operation, int folder, const char* path)
{
    const char* what = operation == Operation::LookUp ? "look up" : operation == Operation::Open ? "open" : "open to write";
    if (path == nullptr)
        return true;
    // A look-up of an open descriptor itself (AT_EMPTY_PATH): its open was
    // watched.
    if (path[0] == '\0')
        return true;
    char name[LONGEST_NAME + 1];
    bool allowed = false;
    // When no clean name can be built, the raw path is recorded and the use counts as refused.
    if (CleanName(folder, path, name, sizeof name)) {
        const Rules& rules = TheRules();
        for (const std::string& rule : rules.allowed)
            allowed = allowed || Within(rule, name);
        for (const std::string& rule : rules.lookUpOnly) {
            if (allowed || !Within(rule, name))
                continue;
            struct stat status;
            // Opened only when a regular file: a FIFO or a device there would
            // block or never end.
            allowed = operation == Operation::LookUp
                || (operation == Operation::Open && ::stat(name, &status) == 0 && S_ISREG(status.st_mode));
        }
    } else {
        std::strncpy(name, path, sizeof name - 1);
        name[sizeof name - 1] = '\0';
    }
    if (listing)
        List(what, name, allowed);
    if (!allowed)
        Keep(what, name);
    // A refused open to write still goes through, though Keep has already recorded it.
    return allowed || operation == Operation::OpenToWrite;
}

} // namespace fuzz::fileaccesscheck

namespace fuzz::fileaccesswatch {

void allow(const std::string& folderOrFile)
{
    TheRules().allowed.push_back(folderOrFile);
}

void allowLookUp(const std::string& folder)
{
    TheRules().lookUpOnly.push_back(folder);
}

void start()
{
    // Only the count is reset; the old rows are overwritten as new refusals come and are never
    // read past the count.
    violationsSeen.store(0);
    listing = std::getenv("QUILLON_FUZZ_LIST_FILES") != nullptr;
    if (::getcwd(workingFolder, sizeof workingFolder) == nullptr)
        workingFolder[0] = '\0';
    watchingNow.store(true);
}

void stop()
{
    watchingNow.store(false);
}

std::vector<std::string> violations()
{
    std::vector<std::string> kept;
    const int count = violationsSeen.load();
    for (int i = 0; i < count && i < KEPT_VIOLATIONS; ++i)
        kept.emplace_back(keptViolations[i]);
    return kept;
}

int violationCount()
{
    return violationsSeen.load();
}

} // namespace fuzz::fileaccesswatch
