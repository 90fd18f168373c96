/*
 * Finds the translation keys used in C++ sources, along with the calls whose keys it cannot read.
 * Register key functions, indirections and key tables first, because scanText reads them. Then run
 * scanTree, and call finish last. scanTree lists the .cpp and .h files and takes each file's class
 * from its matching header through FileClass. scanText blanks comments and literals to find calls,
 * then reads their arguments from the text with the literals kept. handleCall turns each call into
 * a context and key for addLookup. When the key is not a literal, it hands the call to
 * noteVariable, which records a problem unless an indirection lists that call. Key tables are
 * matched by pattern within their own file.
 */
#include "textkeyscanner.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The names a call is looked for under. scanText adds the last part of each registered key
// function's name to these.
const QStringList QT_FUNCTIONS = {
    QStringLiteral("tr"),
    QStringLiteral("translate"),
    QStringLiteral("QT_TR_NOOP_UTF8"),
    QStringLiteral("QT_TR_NOOP"),
    QStringLiteral("QT_TRANSLATE_NOOP_UTF8"),
    QStringLiteral("QT_TRANSLATE_NOOP3"),
    QStringLiteral("QT_TRANSLATE_NOOP"),
};

// Lets Blanked tell an R" that opens a raw string from one that ends an identifier.
bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Indirections and call prefixes are compared with all whitespace removed, so "Ui :: text ( x )"
// and "Ui::text(x)" match.
QString WithoutSpace(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

// A missing or unreadable file reads as empty: FileClass then finds no class, and scanText finds
// no call.
QString ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Skips a string or character literal that starts at `pos` (at its quote);
// returns the position after it. An unterminated literal ends at the line.
int SkipQuoted(const QString& text, int pos)
{
    const QChar quote = text.at(pos);
    int i = pos + 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A backslash skips the character after it, so an escaped quote does not close the
        // literal.
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == quote)
            return i + 1;
        // Returns the newline's own position rather than the one after it, so a caller that blanks
        // up to the returned position keeps the line break.
        if (c == QLatin1Char('\n'))
            return i;
        ++i;
    }
    return text.size();
}

// The position after a raw string literal whose R" is at `pos`, or -1 when
// the text there is no raw string.
int SkipRawString(const QString& text, int pos)
{
    const int open = text.indexOf(QLatin1Char('('), pos + 2);
    // The C++ standard allows a raw string delimiter of at most 16 characters. Because the first
    // '(' is used, the delimiter can never contain one.
    if (open < 0 || open - (pos + 2) > 16)
        return -1;
    const QString delimiter = text.mid(pos + 2, open - (pos + 2));
    if (delimiter.contains(QRegularExpression(QStringLiteral("[\\s\\\\)]"))))
        return -1;
    const QString close = QLatin1Char(')') + delimiter + QLatin1Char('"');
    const int end = text.indexOf(close, open + 1);
    // An unclosed raw string runs to the end of the text. For example, R"x(a)x" at position 0
    // gives an opening parenthesis at 3, a delimiter of "x", and an end of 8.
    return end < 0 ? text.size() : end + close.size();
}

// The text with every comment blanked out and, when `literals` is set, the
// inside of every string and character literal too; line breaks stay, so
// positions and line numbers do not move.
QString Blanked(const QString& text, bool literals)
{
    QString result = text;
    // Turns characters into spaces but keeps newlines, so positions and line counts match the
    // input.
    auto blank = [&result](int from, int to) {
        for (int k = from; k < to && k < result.size(); ++k) {
            if (result.at(k) != QLatin1Char('\n'))
                result[k] = QLatin1Char(' ');
        }
    };
    int i = 0;
    while (i < result.size()) {
        const QChar c = result.at(i);
        const QChar next = i + 1 < result.size() ? result.at(i + 1) : QChar();
        // Accepts a raw string at the start of the text, after a character that is not part of an
        // identifier, or after an encoding prefix letter (u8R, LR, uR, UR).
        if (c == QLatin1Char('R') && next == QLatin1Char('"')
            && (i == 0 || !IsIdentifierChar(result.at(i - 1))
                || QStringLiteral("8LuU").contains(result.at(i - 1)))) {
            const int end = SkipRawString(result, i);
            if (end > 0) {
                if (literals)
                    blank(i + 2, end - 1);
                i = end;
                continue;
            }
        }
        // A quote after a digit separates digits (1'000).
        if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && result.at(i - 1).isDigit()))) {
            const int end = SkipQuoted(result, i);
            // Only the inside is blanked: the quotes stay, so later scans still see where a
            // literal was.
            if (literals)
                blank(i + 1, end - 1);
            i = end;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const int end = result.indexOf(QLatin1Char('\n'), i);
            // Blanks a line comment up to its newline. A last line without a newline is blanked to
            // the end of the text.
            blank(i, end < 0 ? result.size() : end);
            i = end < 0 ? result.size() : end;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int close = result.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment blanks everything after it.
            const int end = close < 0 ? result.size() : close + 2;
            blank(i, end);
            i = end;
            continue;
        }
        ++i;
    }
    return result;
}

// The arguments of the call whose opening parenthesis is at `open`, split at
// the top-level commas and trimmed; false when the call is not closed.
bool SplitArguments(const QString& text, int open, QStringList& arguments, int& end)
{
    // depth counts every kind of bracket, so commas inside nested calls, subscripts or braces do
    // not split arguments.
    int depth = 0;
    int start = open + 1;
    for (int i = open + 1; i < text.size();) {
        const QChar c = text.at(i);
        // Literals are skipped so that commas and brackets inside them count for nothing.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = SkipQuoted(text, i);
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth == 0) {
                const QString last = text.mid(start, i - start).trimmed();
                // "f()" gives no arguments, but "f(a, )" keeps a trailing empty one.
                if (!last.isEmpty() || !arguments.isEmpty())
                    arguments << last;
                end = i + 1;
                return true;
            }
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            arguments << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
        ++i;
    }
    return false;
}

// The value of an argument made only of (adjacent) string literals.
bool LiteralValue(const QString& argument, QString& value)
{
    // \G ties each piece to where the last one ended. The argument must therefore be only adjacent
    // literals with optional encoding prefixes. A variable, a macro, a raw string or a '+' makes
    // it fail. For example, "Save " "file" gives "Save file".
    static const QRegularExpression piece(
        QStringLiteral("\\G\\s*(?:u8|u|U|L)?\"((?:[^\"\\\\\\n]|\\\\.)*)\"\\s*"));
    value.clear();
    int pos = 0;
    bool any = false;
    while (pos < argument.size()) {
        const QRegularExpressionMatch match = piece.match(argument, pos);
        if (!match.hasMatch() || match.capturedLength() == 0)
            return false;
        QString part = match.captured(1);
        // Only these four escapes become characters; any other escape stays as written.
        part.replace(QLatin1String("\\n"), QLatin1String("\n"));
        part.replace(QLatin1String("\\t"), QLatin1String("\t"));
        part.replace(QLatin1String("\\\""), QLatin1String("\""));
        part.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        value += part;
        pos = match.capturedEnd();
        any = true;
    }
    return any;
}

// A parameter as it is written in a declaration or definition
// ("const char* key"), not an argument of a call.
bool IsParameter(const QString& argument)
{
    // Matches "const char* key", "QString text" and "int n = 0", but not a literal or "name()".
    // This lets the declarations and definitions of tr-like functions be passed over.
    static const QRegularExpression parameter(QStringLiteral(
        "^(?:const\\s+)?[A-Za-z_][\\w:]*(?:<[^()]*>)?(?:\\s*[*&]+\\s*|\\s+)(?:const\\s+)?[A-Za-z_]\\w*"
        "(?:\\s*=.*)?$"));
    return parameter.match(argument).hasMatch();
}

} // namespace

TextKeyScanner::TextKeyScanner() = default;

void TextKeyScanner::addKeyFunction(const KeyFunction& function)
{
    m_keyFunctions.push_back(function);
}

void TextKeyScanner::addIndirection(const Indirection& indirection)
{
    // The call is stored without whitespace, because noteVariable compares it with a call spelled
    // that way.
    m_indirections.push_back({indirection.file, WithoutSpace(indirection.call)});
}

void TextKeyScanner::addKeyTable(const KeyTable& table)
{
    m_keyTables.push_back(table);
}

QString TextKeyScanner::StripComments(const QString& text)
{
    // Literals are kept: scanText reads arguments and counts lines from this text.
    return Blanked(text, false);
}

QString TextKeyScanner::FileClass(const QString& headerText, const QString& baseName)
{
    // Literals are blanked so that class-like text inside strings cannot match.
    const QString text = Blanked(headerText, true);
    static const QRegularExpression declared(
        QStringLiteral("\\bQ_DECLARE_TR_FUNCTIONS\\s*\\(\\s*([\\w:]+)\\s*\\)"));
    const QRegularExpressionMatch trFunctions = declared.match(text);
    // A Q_DECLARE_TR_FUNCTIONS declaration wins over any class in the header.
    if (trFunctions.hasMatch())
        return trFunctions.captured(1);

    static const QRegularExpression classHead(
        QStringLiteral("\\bclass\\s+(?:[A-Z_]+_EXPORT\\s+)?([A-Za-z_]\\w*)\\s*(?:final\\s*)?(?::[^{;]*)?\\{"));
    auto matches = classHead.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Only a class named like the file counts, compared without regard to case. For example,
        // in widget.h, "class Widget : public QWidget { Q_OBJECT" gives "Widget".
        if (match.captured(1).compare(baseName, Qt::CaseInsensitive) != 0)
            continue;
        // The class body, up to its closing brace.
        int depth = 0;
        // Starts at the '{' the match ended with, so depth becomes 1 there. An unclosed body runs
        // to the end of the text.
        int end = match.capturedEnd() - 1;
        for (; end < text.size(); ++end) {
            if (text.at(end) == QLatin1Char('{'))
                ++depth;
            else if (text.at(end) == QLatin1Char('}') && --depth == 0)
                break;
        }
        const QString body = text.mid(match.capturedEnd(), end - match.capturedEnd());
        if (body.contains(QRegularExpression(QStringLiteral("\\bQ_OBJECT\\b"))))
            return match.captured(1);
    }
    // Empty when nothing fits. handleCall then reports each call that takes its context from the
    // file's class.
    return QString();
}

void TextKeyScanner::scanText(const QString& file, const QString& text, const QString& fileClass)
{
    ++m_scannedFiles;
    const QString code = StripComments(text);
    // Calls are looked for outside literals; their arguments are read from
    // the code itself.
    const QString bare = Blanked(text, true);

    QStringList names = QT_FUNCTIONS;
    for (const KeyFunction& function : m_keyFunctions) {
        const QString last = function.name.section(QStringLiteral("::"), -1);
        if (!names.contains(last))
            names << last;
    }
    // Longer names first, so that QT_TR_NOOP_UTF8 is not read as QT_TR_NOOP.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // The look-behind rejects a name after a word character, '.', '>' or ':'. This drops obj.tr(
    // and ptr->tr(, while a whole qualifier chain such as A::B:: is captured in the first group.
    const QRegularExpression callPattern(
        QStringLiteral("(?<![\\w.>:])((?:[A-Za-z_]\\w*\\s*::\\s*)*)(") + names.join(QLatin1Char('|'))
        + QStringLiteral(")\\s*\\("));

    int line = 1;
    int counted = 0;
    // Matched on the text with literals blanked, so a call spelled inside a string is not found.
    // Blanking keeps lengths, so the same positions hold in code.
    auto calls = callPattern.globalMatch(bare);
    while (calls.hasNext()) {
        const QRegularExpressionMatch match = calls.next();
        // Counts newlines only since the previous match, so lines are not recounted from the top
        // for each call.
        line += code.mid(counted, match.capturedStart() - counted).count(QLatin1Char('\n'));
        counted = match.capturedStart();
        Call call{WithoutSpace(match.captured(1)), match.captured(2), {}, line};
        int end = 0;
        // capturedEnd() - 1 is the call's '(' position. A call whose parentheses never close is
        // skipped.
        if (!SplitArguments(code, match.capturedEnd() - 1, call.arguments, end))
            continue;
        handleCall(file, call, fileClass);
    }

    for (std::size_t t = 0; t < m_keyTables.size(); ++t) {
        const KeyTable& table = m_keyTables[t];
        // table.file must equal the path scanText is given, which scanTree makes relative to its
        // root.
        if (table.file != file)
            continue;
        // Records the table as scanned with no rows yet. finish treats zero rows like a table
        // never seen.
        m_keyTableMatches.emplace(static_cast<int>(t), 0);
        auto rows = QRegularExpression(table.pattern).globalMatch(code);
        while (rows.hasNext()) {
            const QRegularExpressionMatch row = rows.next();
            const int rowLine = code.left(row.capturedStart()).count(QLatin1Char('\n')) + 1;
            // The table's first capture group is the key. The context comes from the table, and
            // there is no disambiguation.
            addLookup(file, rowLine, table.context, row.captured(1), QString());
            ++m_keyTableMatches[static_cast<int>(t)];
        }
    }
}

void TextKeyScanner::handleCall(const QString& file, const Call& call, const QString& fileClass)
{
    const QStringList& arguments = call.arguments;
    QString qualifier = call.prefix;
    // A prefix such as "Foo::" becomes the context "Foo" for tr.
    if (qualifier.endsWith(QLatin1String("::")))
        qualifier.chop(2);

    auto literal = [&arguments](int index, QString& value) {
        return index < arguments.size() && LiteralValue(arguments.at(index), value);
    };
    auto classContext = [&](const QString& key) {
        if (fileClass.isEmpty()) {
            // Records a problem and refuses the lookup when the file's class is unknown.
            m_problems << QStringLiteral("%1:%2: %3(\"%4\") in a file whose class (a Q_OBJECT class named "
                                         "like the file) cannot be told")
                              .arg(file)
                              .arg(call.line)
                              .arg(call.name, key);
            return false;
        }
        return true;
    };

    QString context;
    QString key;
    QString disambiguation;
    int keyIndex = 0;
    bool literalContext = true;

    if (call.name == QLatin1String("tr") || call.name.startsWith(QLatin1String("QT_TR_NOOP"))) {
        if (arguments.isEmpty() || IsParameter(arguments.at(0)))
            return;
        // Anything before a QT_TR_NOOP macro is not taken as a context; the file's class is used
        // instead.
        if (call.name != QLatin1String("tr"))
            qualifier.clear();
        context = qualifier;
        keyIndex = 0;
        if (call.name == QLatin1String("tr"))
            literal(1, disambiguation);
    } else if (call.name == QLatin1String("translate") || call.name.startsWith(QLatin1String("QT_TRANSLATE_NOOP"))) {
        if (arguments.size() < 2 || IsParameter(arguments.at(1)))
            return;
        // A context that is not a literal is handled like a key that is not one, below.
        literalContext = literal(0, context);
        keyIndex = 1;
        literal(2, disambiguation);
    } else {
        // Matched by the full spelling, qualifier included. If "Ui::text" is registered, a bare
        // "text(" call is found by the pattern but ignored here.
        const QString spelled = call.prefix + call.name;
        auto function = std::find_if(m_keyFunctions.begin(), m_keyFunctions.end(),
                                     [&spelled](const KeyFunction& f) { return WithoutSpace(f.name) == spelled; });
        if (function == m_keyFunctions.end())
            return;
        if (function->keyArgument >= arguments.size() || IsParameter(arguments.at(function->keyArgument)))
            return;
        context = function->context;
        keyIndex = function->keyArgument;
    }

    // A key that is not a literal goes to noteVariable.
    if (!literalContext || !literal(keyIndex, key)) {
        noteVariable(file, call);
        return;
    }
    // An empty context, from an unqualified tr or a literal "" in translate, falls back to the
    // file's class.
    if (context.isEmpty()) {
        if (!classContext(key))
            return;
        context = fileClass;
    }
    addLookup(file, call.line, context, key, disambiguation);
}

void TextKeyScanner::addLookup(const QString& file, int line, const QString& context, const QString& key,
                               const QString& disambiguation)
{
    // The location is kept as "file:line".
    m_lookups.push_back({context, key, disambiguation, QStringLiteral("%1:%2").arg(file).arg(line)});
}

void TextKeyScanner::noteVariable(const QString& file, const Call& call)
{
    // For example, tr( name ) is spelled "tr(name)". It is excused only by an indirection with
    // that spelling in the same file.
    const QString spelled = call.prefix + call.name + QLatin1Char('(')
        + WithoutSpace(call.arguments.join(QLatin1Char(','))) + QLatin1Char(')');
    for (const Indirection& indirection : m_indirections) {
        if (indirection.file == file && indirection.call == spelled)
            return;
    }
    m_problems << QStringLiteral("%1:%2: the key of %3 comes through a variable; list the call and "
                                 "where its keys come from")
                      .arg(file)
                      .arg(call.line)
                      .arg(spelled);
}

void TextKeyScanner::scanTree(const QString& root, const QStringList& folders)
{
    const QDir rootDir(root);
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        // Folders are taken relative to root. Every .cpp and .h file below them is collected,
        // subfolders included.
        while (it.hasNext())
            files << it.next();
    }
    if (files.isEmpty())
        m_problems << QStringLiteral("no source file under %1").arg(root);
    // Sorting keeps the order of lookups and problems the same from run to run.
    files.sort();
    for (const QString& path : files) {
        const QFileInfo info(path);
        // The header beside the file with the same complete base name. For a .h file, that is the
        // file itself.
        const QString header = info.dir().filePath(info.completeBaseName() + QStringLiteral(".h"));
        const QString fileClass = FileClass(ReadFile(header), info.completeBaseName());
        scanText(rootDir.relativeFilePath(path), ReadFile(path), fileClass);
    }
}

void TextKeyScanner::finish()
{
    // Run after all scanning: a table whose file was never scanned, or whose pattern matched
    // nothing, is reported.
    for (std::size_t t = 0; t < m_keyTables.size(); ++t) {
        const auto found = m_keyTableMatches.find(static_cast<int>(t));
        if (found == m_keyTableMatches.end() || found->second == 0)
            m_problems << QStringLiteral("the key table in %1 (%2) is no longer found: its keys would go "
                                         "unchecked")
                              .arg(m_keyTables[t].file, m_keyTables[t].pattern);
    }
}
