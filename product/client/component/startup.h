#ifndef QUILLON_CLIENT_COMPONENT_STARTUP_H
#define QUILLON_CLIENT_COMPONENT_STARTUP_H

#include <QString>

class QTemporaryFile;

// The start-up steps that hand built-in resources to the libraries that can
// only read files from disk.
namespace startup {

// Loads the time-zone table from a temporary copy of the resource; the copy is
// removed before this returns. A table that cannot be copied, read or parsed
// never ends the process: the table stays empty and a critical message says
// so.
void LoadTimeZoneTable(const QString& resourceName);

// Copies the Hunspell dictionary and affix resources into the caller's two
// temporary files, hands their paths to the spell checker and resets it. The
// spell checker reads the files again at every reset, so the caller keeps
// them for as long as the process runs.
void LoadSpellChecker(const QString& dictionaryResourceName, const QString& affixResourceName,
                      QTemporaryFile& dictionaryFile, QTemporaryFile& affixFile);

} // namespace startup

#endif
