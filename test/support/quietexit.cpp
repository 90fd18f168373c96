// Built into every program that runs on an X display (end-to-end and display
// tests). Under the sanitizers the leak check runs when the process exits and
// stops every thread to read its stack; a thread still on its way out at that
// moment can crash the check ("Tracer caught signal 11"), failing a program
// whose cases all passed. The toolkit's threads (the X event reader, the
// D-Bus connection, the pool's workers) are waited for by the toolkit only
// until their work is done: the system thread then ends on its own, which on
// a busy machine can take longer than the rest of the exit. So at exit, after
// main has returned and the toolkit's own cleanup has run, the program waits
// until it is the only thread left, within a bound; a thread that never ends
// (none should) costs the bound once and the exit goes on.
#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::seconds Bound(10);

// The names of the process's threads, comma-separated; `count` their number.
std::string ThreadNames(int& count)
{
    std::string names;
    count = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) {
        count = 1;
        return names;
    }
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        ++count;
        const std::string path = std::string("/proc/self/task/") + entry->d_name + "/comm";
        if (std::FILE* comm = std::fopen(path.c_str(), "r")) {
            char name[64] = {};
            if (std::fgets(name, sizeof name, comm) != nullptr) {
                std::string text(name);
                if (!text.empty() && text.back() == '\n')
                    text.pop_back();
                names += (names.empty() ? "" : ", ") + text;
            }
            std::fclose(comm);
        }
    }
    ::closedir(tasks);
    return names;
}

void WaitForTheOtherThreads()
{
    const auto deadline = std::chrono::steady_clock::now() + Bound;
    int count = 0;
    std::string names = ThreadNames(count);
    while (count > 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        names = ThreadNames(count);
    }
    // A thread that outlives the bound is a fault of its own: say which.
    if (count > 1)
        std::fprintf(stderr, "threads still running at exit: %s\n", names.c_str());
}

// Registered before main, so it runs after every exit handler registered
// later: the toolkit's global objects, which end its threads, go first. The
// leak check itself was registered earlier still, when the sanitizer
// started, and runs last.
[[maybe_unused]] const bool Registered = std::atexit(&WaitForTheOtherThreads) == 0;

} // namespace
