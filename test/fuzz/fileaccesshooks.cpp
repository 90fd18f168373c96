// The C library's file-name calls, defined in the fuzz program so that every
// shared library binds to these (the program is linked with its symbols
// exported) and forwarded to the C library's own through dlsym(RTLD_NEXT).
// Sanitizer runtimes define some of these names weakly; these take their place.
//
// Nothing here may allocate, lock or call back into a hooked function while
// it decides: the hooks run on every thread, in the middle of the sanitizers'
// and the fuzzing engine's own work, and inside one another (the check looks a
// name up with stat). A thread-local depth lets the nested calls through.
//
// No system header declares these functions here: their declarations differ
// in exception specifications and, with large-file or fortified builds, in
// the names they stand for.
#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>

#include "fileaccesscheck.h"

// The hooks only pass pointers to these types along, so incomplete declarations are enough for
// their signatures.
struct _IO_FILE;
struct __dirstream;
struct stat;
struct stat64;
struct statx;

namespace {

// The flags that make open() read its third argument.
constexpr int CREATE = 0100;
// ModeOf reads a mode for these only when both bits are present together; either one alone leaves
// the mode at 0.
constexpr int TEMPORARY_FILE = 020000000 | 0200000;

// Per thread, so the stat inside the check passes straight through on this thread while calls on
// other threads are still checked.
thread_local int depth = 0;

template <class Function>
Function Real(const char* name)
{
    // Finds the next definition of `name` after this program in symbol search order; a null result
    // becomes ENOSYS in QUILLON_FORWARD.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Whether the call may go on; when not, errno is set for the caller.
bool Allowed(fuzz::fileaccesscheck::Operation operation, int folder, const char* path)
{
    // Nested calls, and every call made while watching is off, go on unchecked.
    if (depth > 0 || !fuzz::fileaccesscheck::watching())
        return true;
    // The depth is raised around the check so that the names the check itself looks up do not
    // enter it again.
    ++depth;
    const bool allowed = fuzz::fileaccesscheck::allowed(operation, folder, path);
    --depth;
    // Only a refused Open or LookUp ends here, because allowed() lets every OpenToWrite through;
    // the hook then returns its failure value without calling the real function.
    if (!allowed)
        errno = EACCES;
    return allowed;
}

constexpr auto OPEN = fuzz::fileaccesscheck::Operation::Open;
constexpr auto OPEN_TO_WRITE = fuzz::fileaccesscheck::Operation::OpenToWrite;
constexpr auto LOOK_UP = fuzz::fileaccesscheck::Operation::LookUp;
constexpr int WORKING_FOLDER = fuzz::fileaccesscheck::WORKING_FOLDER;

// O_WRONLY, O_RDWR or O_CREAT.
fuzz::fileaccesscheck::Operation OpenOf(int flags)
{
    // Read-only with no creating flag gives OPEN; an access mode of 1 or 2 in the low bits, or the
    // creating flag, gives OPEN_TO_WRITE.
    return (flags & 03) != 0 || (flags & CREATE) != 0 ? OPEN_TO_WRITE : OPEN;
}

fuzz::fileaccesscheck::Operation OpenOf(const char* mode)
{
    // A 'w', 'a' or '+' anywhere counts as writing: "r+" and "ab" give OPEN_TO_WRITE, "rb" gives
    // OPEN, and a null mode counts as reading.
    for (; mode != nullptr && *mode != '\0'; ++mode) {
        if (*mode == 'w' || *mode == 'a' || *mode == '+')
            return OPEN_TO_WRITE;
    }
    return OPEN;
}

unsigned ModeOf(int flags, va_list arguments)
{
    // The variadic argument is read only when the flags say the caller passed one, since reading
    // it otherwise would take an argument never given.
    return (flags & CREATE) != 0 || (flags & TEMPORARY_FILE) == TEMPORARY_FILE ? va_arg(arguments, unsigned) : 0;
}

} // namespace

// Each expansion keeps its own static pointer, looked up once on the first call to that hook. It
// needs a local named `failure` in the calling function, which it returns with ENOSYS when no next
// definition is found.
#define QUILLON_FORWARD(result, name, types, ...)                                   \
    using Fn = result(*) types;                                                      \
    static const Fn real = Real<Fn>(#name);                                          \
    if (real == nullptr) {                                                           \
        errno = ENOSYS;                                                              \
        return failure;                                                              \
    }                                                                                \
    return real(__VA_ARGS__)

extern "C" {

int open(const char* path, int flags, ...)
{
    // The mode is taken out before the check and always forwarded as a third argument, 0 when the
    // flags call for none.
    va_list arguments;
    va_start(arguments, flags);
    const unsigned mode = ModeOf(flags, arguments);
    va_end(arguments);
    // Named `failure` so that QUILLON_FORWARD can return it.
    const int failure = -1;
    // A relative path is resolved against the working folder recorded by the watch.
    if (!Allowed(OpenOf(flags), WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, open, (const char*, int, ...), path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const unsigned mode = ModeOf(flags, arguments);
    va_end(arguments);
    const int failure = -1;
    if (!Allowed(OpenOf(flags), WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, open64, (const char*, int, ...), path, flags, mode);
}

int __open_2(const char* path, int flags)
{
    // These entry points take no mode, so only the flags decide the operation and only they are
    // forwarded.
    const int failure = -1;
    if (!Allowed(OpenOf(flags), WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, __open_2, (const char*, int), path, flags);
}

int __open64_2(const char* path, int flags)
{
    const int failure = -1;
    if (!Allowed(OpenOf(flags), WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, __open64_2, (const char*, int), path, flags);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const unsigned mode = ModeOf(flags, arguments);
    va_end(arguments);
    const int failure = -1;
    // The folder descriptor goes to the check, which resolves a relative path from that
    // descriptor's own name.
    if (!Allowed(OpenOf(flags), folder, path))
        return failure;
    QUILLON_FORWARD(int, openat, (int, const char*, int, ...), folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const unsigned mode = ModeOf(flags, arguments);
    va_end(arguments);
    const int failure = -1;
    if (!Allowed(OpenOf(flags), folder, path))
        return failure;
    QUILLON_FORWARD(int, openat64, (int, const char*, int, ...), folder, path, flags, mode);
}

int __openat_2(int folder, const char* path, int flags)
{
    const int failure = -1;
    if (!Allowed(OpenOf(flags), folder, path))
        return failure;
    QUILLON_FORWARD(int, __openat_2, (int, const char*, int), folder, path, flags);
}

int __openat64_2(int folder, const char* path, int flags)
{
    const int failure = -1;
    if (!Allowed(OpenOf(flags), folder, path))
        return failure;
    QUILLON_FORWARD(int, __openat64_2, (int, const char*, int), folder, path, flags);
}

_IO_FILE* fopen(const char* path, const char* mode)
{
    _IO_FILE* const failure = nullptr;
    // The mode string, not flags, decides whether this is an open to write.
    if (!Allowed(OpenOf(mode), WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(_IO_FILE*, fopen, (const char*, const char*), path, mode);
}

_IO_FILE* fopen64(const char* path, const char* mode)
{
    _IO_FILE* const failure = nullptr;
    if (!Allowed(OpenOf(mode), WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(_IO_FILE*, fopen64, (const char*, const char*), path, mode);
}

__dirstream* opendir(const char* path)
{
    __dirstream* const failure = nullptr;
    // A folder is only read, so opendir always counts as a plain open.
    if (!Allowed(OPEN, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(__dirstream*, opendir, (const char*), path);
}

int stat(const char* path, struct stat* status)
{
    // A look-up is allowed in look-up-only folders as well as in allowed ones.
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, stat, (const char*, struct stat*), path, status);
}

int stat64(const char* path, struct stat64* status)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, stat64, (const char*, struct stat64*), path, status);
}

int lstat(const char* path, struct stat* status)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, lstat, (const char*, struct stat*), path, status);
}

int lstat64(const char* path, struct stat64* status)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, lstat64, (const char*, struct stat64*), path, status);
}

int fstatat(int folder, const char* path, struct stat* status, int flags)
{
    const int failure = -1;
    // An empty path, a look-up of the descriptor itself, is let through by the check.
    if (!Allowed(LOOK_UP, folder, path))
        return failure;
    QUILLON_FORWARD(int, fstatat, (int, const char*, struct stat*, int), folder, path, status, flags);
}

int fstatat64(int folder, const char* path, struct stat64* status, int flags)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, folder, path))
        return failure;
    QUILLON_FORWARD(int, fstatat64, (int, const char*, struct stat64*, int), folder, path, status, flags);
}

int statx(int folder, const char* path, int flags, unsigned mask, struct statx* status)
{
    const int failure = -1;
    // Only the folder and path are checked; flags and mask are forwarded unchanged.
    if (!Allowed(LOOK_UP, folder, path))
        return failure;
    QUILLON_FORWARD(int, statx, (int, const char*, int, unsigned, struct statx*), folder, path, flags, mask, status);
}

// The names the C library's own headers used before stat() became a function.
int __xstat(int version, const char* path, struct stat* status)
{
    // The version argument plays no part in the check and is passed on as given.
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, __xstat, (int, const char*, struct stat*), version, path, status);
}

int __xstat64(int version, const char* path, struct stat64* status)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, __xstat64, (int, const char*, struct stat64*), version, path, status);
}

int __lxstat(int version, const char* path, struct stat* status)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, __lxstat, (int, const char*, struct stat*), version, path, status);
}

int __lxstat64(int version, const char* path, struct stat64* status)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, __lxstat64, (int, const char*, struct stat64*), version, path, status);
}

int __fxstatat(int version, int folder, const char* path, struct stat* status, int flags)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, folder, path))
        return failure;
    QUILLON_FORWARD(int, __fxstatat, (int, int, const char*, struct stat*, int), version, folder, path, status, flags);
}

int __fxstatat64(int version, int folder, const char* path, struct stat64* status, int flags)
{
    const int failure = -1;
    if (!Allowed(LOOK_UP, folder, path))
        return failure;
    QUILLON_FORWARD(int, __fxstatat64, (int, int, const char*, struct stat64*, int), version, folder, path, status,
                    flags);
}

int access(const char* path, int mode)
{
    // Every mode, a write test included, is checked as a look-up, since access opens nothing.
    const int failure = -1;
    if (!Allowed(LOOK_UP, WORKING_FOLDER, path))
        return failure;
    QUILLON_FORWARD(int, access, (const char*, int), path, mode);
}

int faccessat(int folder, const char* path, int mode, int flags)
{
    const int failure = -1;
    // The flags are forwarded unchanged; like access, this is checked as a look-up.
    if (!Allowed(LOOK_UP, folder, path))
        return failure;
    QUILLON_FORWARD(int, faccessat, (int, const char*, int, int), folder, path, mode, flags);
}

} // extern "C"
