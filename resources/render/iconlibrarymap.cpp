/*
 * Parses the icon map line by line into groups, each group's size folders and one File per icon
 * per size. Any fault clears all three and records a message through fail(). A final pass checks
 * that every offered size got an icon. m_groups and m_sizes are parallel lists, and each File's
 * path serves as its duplicate key.
 */
#include "iconlibrarymap.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// A comment starts with '#' at the start of the line or after a blank, so
// that a colour such as tint=#2980b9 is not one.
QString StripComment(const QString& line)
{
    // Compiled once. The match also swallows the blank before '#', and trimmed() then drops
    // whitespace left at either end.
    static const QRegularExpression comment(QStringLiteral("(^|\\s)#.*$"));
    return QString(line).remove(comment).trimmed();
}

bool Matches(const char* pattern, const QString& text)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

bool IsSizeFolder(const QString& text)
{
    // One to four digits with no leading zero, then "px": "24px" passes, while "0px", "024px" and
    // "10000px" fail.
    return Matches("^[1-9]\\d{0,3}px$", text);
}

// "24px" is 24 by 24; "26x24px" is 26 by 24.
QSize LabelSize(const QString& label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(?:([1-9]\\d{0,3})x)?([1-9]\\d{0,3})px$")).match(label);
    // QSize() is -1 by -1 and not valid, which is how parse rejects a bad label.
    if (!match.hasMatch())
        return QSize();
    const int height = match.captured(2).toInt();
    const int width = match.captured(1).isEmpty() ? height : match.captured(1).toInt();
    return QSize(width, height);
}

} // namespace

QString IconLibraryMap::File::path() const
{
    return QStringLiteral("content/icons/default/%1/svg/production/%2/ic_%3_%4.svg")
        .arg(group, sizeFolder, name, label);
}

bool IconLibraryMap::load(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened empties the map just as fail() does, but the message names the
    // file instead of a line.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_groups.clear();
        m_sizes.clear();
        m_files.clear();
        m_error = QStringLiteral("%1: cannot read the map").arg(fileName);
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()));
}

bool IconLibraryMap::parse(const QString& text)
{
    // Every parse starts empty, so a success replaces whatever an earlier load held.
    m_groups.clear();
    m_sizes.clear();
    m_files.clear();
    m_error.clear();
    QSet<QString> paths;
    // Only '\n' splits lines; a trailing '\r' is whitespace, and StripComment trims it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        const QString line = StripComment(lines.at(index));
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));

        if (fields.at(0) == QLatin1String("group")) {
            if (fields.size() < 3)
                return fail(lineNumber, QStringLiteral("a group needs a folder and its sizes"));
            const QString& group = fields.at(1);
            if (!Matches("^[a-z][a-z0-9]*$", group))
                return fail(lineNumber, QStringLiteral("bad group folder %1").arg(group));
            if (m_groups.contains(group))
                return fail(lineNumber, QStringLiteral("group %1 is declared twice").arg(group));
            QStringList sizes = fields.mid(2);
            for (const QString& size : sizes) {
                if (!IsSizeFolder(size))
                    return fail(lineNumber, QStringLiteral("bad size folder %1").arg(size));
            }
            // removeDuplicates returns how many entries it dropped, so "group ui 24px 24px" fails
            // here.
            if (sizes.removeDuplicates() > 0)
                return fail(lineNumber, QStringLiteral("a size is offered twice"));
            // Both lists are appended together, so m_sizes.at(i) belongs to m_groups.at(i).
            m_groups.append(group);
            m_sizes.append(sizes);
            continue;
        }

        if (fields.at(0) != QLatin1String("icon") || fields.size() < 4)
            return fail(lineNumber, QStringLiteral("expected \"group ...\" or \"icon <group> <name> <source> ...\""));
        const int group = m_groups.indexOf(fields.at(1));
        if (group < 0)
            return fail(lineNumber, QStringLiteral("group %1 is not declared above").arg(fields.at(1)));
        const QString& name = fields.at(2);
        // "arrow_left" passes, while "Arrow", "_a" and "a__b" fail.
        if (!Matches("^[a-z0-9]+(_[a-z0-9]+)*$", name))
            return fail(lineNumber, QStringLiteral("bad icon name %1").arg(name));
        const QString& source = fields.at(3);
        // The ".." test works per path component: "a/../b.svg" fails, while "a..b.svg" passes.
        if (!source.endsWith(QLatin1String(".svg")) || source.startsWith(QLatin1Char('/'))
            || source.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return fail(lineNumber, QStringLiteral("bad source %1").arg(source));

        // Listed sizes replace the group's list entirely; they do not add to it.
        const QStringList sizes = fields.size() > 4 ? fields.mid(4) : m_sizes.at(group);
        for (const QString& size : sizes) {
            File file;
            file.group = fields.at(1);
            // "24px:26x24px" gives folder 24px and label 26x24px, and "24px" gives 24px for both;
            // section takes everything after the first ':'.
            file.sizeFolder = size.section(QLatin1Char(':'), 0, 0);
            file.label = size.contains(QLatin1Char(':')) ? size.section(QLatin1Char(':'), 1) : file.sizeFolder;
            file.size = LabelSize(file.label);
            file.name = name;
            file.source = source;
            file.line = lineNumber;
            // Only the folder must be offered; the label may name any valid size.
            if (!m_sizes.at(group).contains(file.sizeFolder))
                return fail(lineNumber, QStringLiteral("group %1 does not offer %2").arg(file.group, file.sizeFolder));
            if (!file.size.isValid())
                return fail(lineNumber, QStringLiteral("bad size label %1").arg(file.label));
            // The key is group, folder, name and label, so two icons in one folder may share a
            // name when their labels differ.
            if (paths.contains(file.path()))
                return fail(lineNumber, QStringLiteral("%1 is mapped twice").arg(file.path()));
            paths.insert(file.path());
            m_files.append(file);
        }
    }

    for (int group = 0; group < m_groups.size(); ++group) {
        for (const QString& size : m_sizes.at(group)) {
            bool found = false;
            for (const File& file : m_files)
                found = found || (file.group == m_groups.at(group) && file.sizeFolder == size);
            if (!found)
                return fail(lines.size(), QStringLiteral("group %1 offers %2 but has no icon there").arg(m_groups.at(group), size));
        }
    }
    return true;
}

QStringList IconLibraryMap::groups() const
{
    return m_groups;
}

QStringList IconLibraryMap::sizes(const QString& group) const
{
    const int index = m_groups.indexOf(group);
    // An unknown group gives an empty list rather than failing.
    return index < 0 ? QStringList() : m_sizes.at(index);
}

const QList<IconLibraryMap::File>& IconLibraryMap::files() const
{
    // The reference stays valid only until the next load or parse.
    return m_files;
}

QStringList IconLibraryMap::themeFiles() const
{
    QStringList files;
    for (const File& file : m_files)
        files.append(file.source);
    // Several icons can share a source; removeDuplicates keeps each first occurrence in map order.
    files.removeDuplicates();
    return files;
}

QString IconLibraryMap::error() const
{
    return m_error;
}

bool IconLibraryMap::fail(int line, const QString& message)
{
    m_groups.clear();
    m_sizes.clear();
    m_files.clear();
    m_error = QStringLiteral("line %1: %2").arg(line).arg(message);
    return false;
}
