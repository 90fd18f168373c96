#ifndef QUILLON_CLIENT_COMPONENT_STARTUP_H
#define QUILLON_CLIENT_COMPONENT_STARTUP_H

#include <cstdio>

#include <QString>

// The start-up steps that hand built-in resources to the libraries that can
// only read files from disk, and the process's own settings.
namespace startup {

// Freed memory stays with the process for its next use. By default the C
// library maps each block over 128 KiB on its own and unmaps it when freed,
// and gives the top of its heap back once 128 KiB of it is free; so every
// window that opened a long body touched fresh pages again, and a page
// touched for the first time costs several microseconds (an editor window
// with 1 MiB of text took a fifth longer for it). Blocks up to
// KEPT_BLOCK_BYTES (the largest body shown, as text, is smaller) now come
// from the heap, and up to KEPT_FREE_BYTES of its free top stays. True when
// the C library took both settings (not under a sanitizer's allocator).
constexpr int KEPT_BLOCK_BYTES = 32 * 1024 * 1024;
constexpr int KEPT_FREE_BYTES = 64 * 1024 * 1024;
bool KeepFreedMemory();

// Has the time-zone table loaded, at the first look at it, from a temporary
// copy of the resource; the copy is removed as soon as it is read. A table
// that cannot be copied, read or parsed never ends the process: the table
// stays empty and a critical message says so.
void LoadTimeZoneTable(const QString& resourceName);

// Has the spell checker build itself from copies of the Hunspell dictionary
// and affix resources, made in the temporary folder as it is built (at its
// first use, and again after each reset) and removed as soon as it has read
// them, on every road out of the process.
void LoadSpellChecker(const QString& dictionaryResourceName, const QString& affixResourceName);

// The socket the C library's syslog writes to.
constexpr const char* SYSTEM_LOG_PATH = "/dev/log";

// Whether a datagram or stream socket connects to the system log at `path`.
bool SystemLogReachable(const char* path = SYSTEM_LOG_PATH);

// When the system log cannot be reached (no syslog daemon, as in most
// containers), says so in one line on `out`, naming where the audit lines
// still show; the writes to the system log themselves fail silently. True when
// the note was written.
bool NoteUnreachableSystemLog(std::FILE* out, const char* path = SYSTEM_LOG_PATH);

} // namespace startup

#endif
