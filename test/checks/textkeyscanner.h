#ifndef QUILLON_TEST_CHECKS_TEXTKEYSCANNER_H
#define QUILLON_TEST_CHECKS_TEXTKEYSCANNER_H

#include <map>
#include <vector>

#include <QString>
#include <QStringList>

// Finds every text key that the C++ sources look up in the catalogue, with
// the context it is looked up in: tr("Key") in a class (the class of the
// file), X::tr("Key"), translate("Ctx", "Key"), QT_TR_NOOP("Key") and
// QT_TRANSLATE_NOOP("Ctx", "Key"), and the calls of project functions that
// take a key as an argument. Comments are ignored.
//
// A call whose key comes through a variable cannot be followed by reading the
// call. Each such call must be listed as an indirection (its keys reach the
// scanner another way: a QT_TR_NOOP table, the callers of a helper, or a key
// table); any other is reported as a problem, so that no key escapes the
// check unnoticed.
class TextKeyScanner
{
public:
    struct Lookup {
        QString context;
        QString key;
        QString disambiguation;
        // "file:line" of the call.
        QString where;
    };

    // A function that takes a key as one of its arguments (counted from 0)
    // and looks it up in `context`. `name` is spelled as at the call, with its
    // qualification, e.g. "ClientLogEvent::label".
    struct KeyFunction {
        QString name;
        int keyArgument;
        QString context;
    };

    // A call in `file` (relative to the scanned root) that takes its key
    // through a variable, spelled without white space ("tr(key.label)").
    struct Indirection {
        QString file;
        QString call;
    };

    // Keys listed in a table of `file`: every match of `pattern` gives the key
    // in its first capture group, looked up in `context`.
    struct KeyTable {
        QString file;
        QString pattern;
        QString context;
    };

    TextKeyScanner();

    void addKeyFunction(const KeyFunction& function);
    void addIndirection(const Indirection& indirection);
    void addKeyTable(const KeyTable& table);

    // Scans one source text. `fileClass` is the context of an unqualified
    // tr() or QT_TR_NOOP() in it; empty when the file has no such class.
    void scanText(const QString& file, const QString& text, const QString& fileClass);
    // Scans every *.cpp and *.h under the given folders of `root`; the class
    // of each file comes from its header (FileClass).
    void scanTree(const QString& root, const QStringList& folders);
    // Reports the key tables that found nothing: their keys would be missed.
    void finish();

    const std::vector<Lookup>& lookups() const { return m_lookups; }
    const QStringList& problems() const { return m_problems; }
    int scannedFiles() const { return m_scannedFiles; }

    // The text with every comment blanked out; string and character literals
    // and line breaks stay where they were.
    static QString StripComments(const QString& text);
    // The translation context of the class that a file named `baseName`
    // (without extension) holds, read from its header: the Q_OBJECT class
    // whose name is the base name in any case, or the context given to
    // Q_DECLARE_TR_FUNCTIONS. Empty when there is none.
    static QString FileClass(const QString& headerText, const QString& baseName);

private:
    struct Call {
        QString prefix;
        QString name;
        QStringList arguments;
        int line;
    };

    void handleCall(const QString& file, const Call& call, const QString& fileClass);
    void addLookup(const QString& file, int line, const QString& context, const QString& key,
                   const QString& disambiguation);
    void noteVariable(const QString& file, const Call& call);

    std::vector<KeyFunction> m_keyFunctions;
    std::vector<Indirection> m_indirections;
    std::vector<KeyTable> m_keyTables;
    std::map<int, int> m_keyTableMatches;
    std::vector<Lookup> m_lookups;
    QStringList m_problems;
    int m_scannedFiles = 0;
};

#endif
