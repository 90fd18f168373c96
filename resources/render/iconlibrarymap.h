#ifndef QUILLON_RESOURCES_RENDER_ICONLIBRARYMAP_H
#define QUILLON_RESOURCES_RENDER_ICONLIBRARYMAP_H

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The editors' icon library, read from a map file of two kinds of line:
//
//   group <folder> <size folder> ...
//   icon <group folder> <name> <source> [<size folder>[:<label>] ...]
//
// A group line gives the sizes the group offers ("18px", "24px", ...); an icon
// comes in every size of its group unless it lists some of them. A size
// written "24px:26x24px" puts a 26 by 24 picture named for that size into the
// 24px folder. Names are lower-case words joined by "_"; the source is an SVG
// file relative to the icon themes folder. Every offered size of every group
// must receive at least one icon. '#' at the start of a line or after a
// blank starts a comment.
class IconLibraryMap
{
public:
    struct File
    {
        QString group;
        QString sizeFolder;
        QString label;
        QSize size;
        QString name;
        QString source;
        int line = 0;

        // "content/icons/default/<group>/svg/production/<size>/ic_<name>_<label>.svg"
        QString path() const;
    };

    // Both return false and leave error() set at the first fault.
    bool load(const QString& fileName);
    bool parse(const QString& text);

    // The group folders in map order, and the size folders each offers.
    QStringList groups() const;
    QStringList sizes(const QString& group) const;
    const QList<File>& files() const;
    QStringList themeFiles() const;
    QString error() const;

private:
    bool fail(int line, const QString& message);

    QStringList m_groups;
    QList<QStringList> m_sizes;
    QList<File> m_files;
    QString m_error;
};

#endif
