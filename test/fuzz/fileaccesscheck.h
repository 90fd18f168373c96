#ifndef QUILLON_TEST_FUZZ_FILEACCESSCHECK_H
#define QUILLON_TEST_FUZZ_FILEACCESSCHECK_H

// What the file-name hooks ask of the watch (fileaccesswatch.h); both answer
// without allocating or locking.
namespace fuzz::fileaccesscheck {

enum class Operation
{
    Open,
    // An open for writing: kept as a violation when outside the allowed set
    // but let through, so that the fuzzing engine can still write the input
    // that failed when its own timer stops a run.
    OpenToWrite,
    LookUp
};

// The descriptor that stands for the working folder (AT_FDCWD).
constexpr int WORKING_FOLDER = -100;

bool watching();
// Whether `path` (relative to `folder`) may be used so; a refused use is kept
// as a violation.
bool allowed(Operation operation, int folder, const char* path);

} // namespace fuzz::fileaccesscheck

#endif
