#ifndef QUILLON_CLIENT_COMPONENT_STARTUP_H
#define QUILLON_CLIENT_COMPONENT_STARTUP_H

#include <cstdio>

#include <QString>

class QTemporaryFile;

// The start-up steps that hand built-in resources to the libraries that can
// only read files from disk.
namespace startup {

// Has the time-zone table loaded, at the first look at it, from a temporary
// copy of the resource; the copy is removed as soon as it is read. A table
// that cannot be copied, read or parsed never ends the process: the table
// stays empty and a critical message says so.
void LoadTimeZoneTable(const QString& resourceName);

// Hands the paths of the caller's two temporary files to the spell checker
// and resets it; the Hunspell dictionary and affix resources are copied into
// them when the spell checker is first used. The spell checker reads the
// files again at every reset, so the caller keeps them for as long as the
// process runs.
void LoadSpellChecker(const QString& dictionaryResourceName, const QString& affixResourceName,
                      QTemporaryFile& dictionaryFile, QTemporaryFile& affixFile);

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
