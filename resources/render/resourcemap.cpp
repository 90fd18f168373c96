/*
 * Parses the map text line by line into Entry values and checks each field as it goes. Comments
 * and blank lines are dropped, the first two fields are the path and the source, and the remaining
 * fields are key=value options. A size comes from a WxH folder in the path unless size= overrides
 * it. Any malformed line clears every entry collected so far and records the error with its line
 * number, so a map is taken whole or not at all.
 */
#include "resourcemap.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// A comment starts with '#' at the start of the line or after a blank, so
// that a colour such as tint=#2980b9 is not one.
QString StripComment(const QString& line)
{
    static const QRegularExpression comment(QStringLiteral("(^|\\s)#.*$"));
    // Trimming afterwards also removes the blanks left before a stripped comment and a trailing
    // carriage return.
    return QString(line).remove(comment).trimmed();
}

// Shared by ParseSize and the folder scan in parse so that both agree on what a size folder is;
// the anchors mean a folder such as 32x32@2 does not match.
const QRegularExpression& SizeFolderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    return pattern;
}

QSize ParseSize(const QString& text)
{
    const QRegularExpressionMatch match = SizeFolderPattern().match(text);
    if (!match.hasMatch())
        return QSize();
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Zero or more than 4096 in either dimension gives an invalid QSize; a number too long for
    // toInt reads as 0 and fails the same way.
    return size.width() > 0 && size.height() > 0 && size.width() <= 4096 && size.height() <= 4096
               ? size
               : QSize();
}

bool IsValidSource(const QString& source)
{
    // These two names of the program's own drawings are the only sources that are not theme files.
    if (source == QLatin1String("@shield_key") || source == QLatin1String("@login"))
        return true;
    // A relative path inside the themes folder: no way out of it.
    return source.endsWith(QLatin1String(".svg")) && !source.startsWith(QLatin1Char('/'))
           && !source.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

bool ParseCorner(const QString& text, Qt::Corner* corner)
{
    static const struct
    {
        const char* name;
        Qt::Corner corner;
    } corners[] = {{"br", Qt::BottomRightCorner},
                   {"bl", Qt::BottomLeftCorner},
                   {"tr", Qt::TopRightCorner},
                   {"tl", Qt::TopLeftCorner}};
    // Exact, case-sensitive match of the short names; any other text leaves corner untouched and
    // returns false.
    for (const auto& candidate : corners) {
        if (text == QLatin1String(candidate.name)) {
            *corner = candidate.corner;
            return true;
        }
    }
    return false;
}

} // namespace

bool ResourceMap::load(const QString& fileName)
{
    QFile file(fileName);
    // A map that cannot be opened also empties any entries left from an earlier load.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_entries.clear();
        m_error = QStringLiteral("%1: cannot read the map").arg(fileName);
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()));
}

bool ResourceMap::parse(const QString& text)
{
    m_entries.clear();
    m_error.clear();
    QSet<QString> paths;
    // Line numbers count every physical line from 1, comment and blank lines included, so errors
    // point at the right line of the file.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        const QString line = StripComment(lines.at(index));
        if (line.isEmpty())
            continue;
        // Fields split on any run of whitespace; the line is already trimmed, so there is no empty
        // first or last field.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (fields.size() < 2)
            return fail(lineNumber, QStringLiteral("a resource path and a source are needed"));

        Entry entry;
        entry.line = lineNumber;
        entry.path = fields.at(0);
        entry.source = fields.at(1);
        // Rejected when absolute or containing a '..' segment, since main writes the picture under
        // the output folder at this path.
        if (entry.path.startsWith(QLatin1Char('/')) || entry.path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return fail(lineNumber, QStringLiteral("the resource path must stay inside the tree"));
        if (paths.contains(entry.path))
            return fail(lineNumber, QStringLiteral("%1 is mapped twice").arg(entry.path));
        if (!IsValidSource(entry.source))
            return fail(lineNumber, QStringLiteral("unknown source %1").arg(entry.source));
        // Every WxH folder in the path is tried and the last one wins; e.g.
        // icons/16x16/32x32/x.png gets 32 by 32.
        for (const QString& folder : entry.path.split(QLatin1Char('/'))) {
            if (SizeFolderPattern().match(folder).hasMatch())
                entry.size = ParseSize(folder);
        }

        for (int field = 2; field < fields.size(); ++field) {
            const QString option = fields.at(field);
            // The key is the text before the first '=' and the value is everything after it, so a
            // value may itself contain '='.
            const QString key = option.section(QLatin1Char('='), 0, 0);
            const QString value = option.section(QLatin1Char('='), 1);
            if (key == QLatin1String("size")) {
                entry.size = ParseSize(value);
                if (!entry.size.isValid())
                    return fail(lineNumber, QStringLiteral("bad size %1").arg(value));
            } else if (key == QLatin1String("tint")) {
                entry.tint = QColor::fromString(value);
                // The leading '#' is required so that only hex notations pass, not the colour
                // names QColor::fromString also accepts.
                if (!value.startsWith(QLatin1Char('#')) || !entry.tint.isValid())
                    return fail(lineNumber, QStringLiteral("bad tint %1").arg(value));
            } else if (key == QLatin1String("tint-width")) {
                bool ok = false;
                entry.tintWidth = value.toDouble(&ok);
                if (!ok || entry.tintWidth <= 0.0 || entry.tintWidth > 1.0)
                    return fail(lineNumber, QStringLiteral("bad tint width %1").arg(value));
            } else if (key == QLatin1String("badge")) {
                Badge badge;
                // The corner is the text after the first '@'; without one, the badge keeps the
                // bottom-right default.
                badge.source = value.section(QLatin1Char('@'), 0, 0);
                const QString corner = value.section(QLatin1Char('@'), 1);
                if (!corner.isEmpty() && !ParseCorner(corner, &badge.corner))
                    return fail(lineNumber, QStringLiteral("bad badge corner %1").arg(corner));
                // Badges must be theme SVG files; the program's own '@' drawings are refused here.
                if (!IsValidSource(badge.source) || badge.source.startsWith(QLatin1Char('@')))
                    return fail(lineNumber, QStringLiteral("bad badge source %1").arg(badge.source));
                entry.badges.append(badge);
            } else {
                return fail(lineNumber, QStringLiteral("unknown option %1").arg(option));
            }
        }
        // Checked only after the options, so that size= can supply the size of a path that has no
        // WxH folder.
        if (!entry.size.isValid())
            return fail(lineNumber, QStringLiteral("no size: put the file in a WxH folder or give size=WxH"));
        // The path is recorded as taken only once its whole line is valid, so the duplicate check
        // sees only accepted entries.
        paths.insert(entry.path);
        m_entries.append(entry);
    }
    return true;
}

const QList<ResourceMap::Entry>& ResourceMap::entries() const
{
    return m_entries;
}

QStringList ResourceMap::themeFiles() const
{
    QStringList files;
    for (const Entry& entry : m_entries) {
        if (!entry.source.startsWith(QLatin1Char('@')))
            files.append(entry.source);
        for (const Badge& badge : entry.badges)
            files.append(badge.source);
    }
    // removeDuplicates keeps each file's first occurrence, which preserves map order; badge
    // sources are included alongside entry sources.
    files.removeDuplicates();
    return files;
}

QString ResourceMap::error() const
{
    return m_error;
}

bool ResourceMap::fail(int line, const QString& message)
{
    m_entries.clear();
    m_error = QStringLiteral("line %1: %2").arg(line).arg(message);
    return false;
}
