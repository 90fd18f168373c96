// Preloaded into the client by the start-up tests: writes down the identity
// under which the program opens the system log, then opens it as asked.
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

extern "C" void openlog(const char* ident, int option, int facility)
{
    if (const char* path = std::getenv("QUILLON_OPENLOG_PROBE_FILE")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", ident != nullptr ? ident : "");
            std::fclose(file);
        }
    }
    using OpenLog = void (*)(const char*, int, int);
    if (auto next = reinterpret_cast<OpenLog>(dlsym(RTLD_NEXT, "openlog")))
        next(ident, option, facility);
}
