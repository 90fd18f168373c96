#ifndef QUILLON_TEST_FUZZ_FILEACCESSWATCH_H
#define QUILLON_TEST_FUZZ_FILEACCESSWATCH_H

#include <string>
#include <vector>

// Watches every file name the process itself hands to the C library while an
// input is processed, whichever library or thread does it: the fuzz program
// defines open, open64, openat, openat64 (and their checked variants), fopen,
// fopen64, opendir, stat, stat64, lstat, lstat64, fstatat, fstatat64, statx,
// access and faccessat, so that every shared library binds to them, and
// forwards each call to the C library's own.
//
// A name is allowed when, lexically cleaned (".", ".." and repeated slashes
// resolved; relative names against the working folder or the folder the
// descriptor names), it lies in one of the allowed folders, or is one of the
// allowed files. A name in a folder allowed for look-ups only may be looked up
// (stat, access) but opened only when it is a regular file. Anything else is
// kept as a violation until the next start() and refused with EACCES, without
// the C library being asked; only an open for writing goes on, so that the
// fuzzing engine can write out the input its own timer stopped. Names the
// hooks meet outside start() and stop() pass untouched.
//
// With QUILLON_FUZZ_LIST_FILES=1 in the environment every name met while
// watching is written to the standard error, allowed or not: the way to see
// what a clean run opens.
namespace fuzz::fileaccesswatch {

// A folder (every name below it, and itself) or, without a trailing slash, one
// file. Call before start(); not thread-safe.
void allow(const std::string& folderOrFile);
// A folder whose names may be looked up, but opened only when regular files.
void allowLookUp(const std::string& folder);

void start();
void stop();

// "open /etc/passwd" and the like, at most a few dozen of them; the count of
// all violations may be larger.
std::vector<std::string> violations();
int violationCount();

} // namespace fuzz::fileaccesswatch

#endif
