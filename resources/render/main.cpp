// Build-time tool: draws every built-in picture of the client in one run, the
// icons and the log-on picture of the resource map and the SVG files of the
// editors' icon library, into the staged resource tree.
//
// quillon-render-resources --themes <folder> --map <file> --library <file> --output <folder>
#include <cstdio>

#include <QByteArray>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include "iconlibrarymap.h"
#include "iconpainter.h"
#include "resourcemap.h"
#include "svgresizer.h"

namespace {

// Prints the message, prefixed with the tool's name, on standard error and gives the exit status 1
// that main returns.
int Fail(const QString& message)
{
    std::fprintf(stderr, "quillon-render-resources: %s\n", qPrintable(message));
    return 1;
}

// Creates the file's folder first. QSaveFile writes to a temporary file and replaces the target
// only on commit, so a failed write leaves no half-written file.
bool WriteFile(const QString& fileName, const QByteArray& data, QString* error)
{
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(fileName);
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(fileName);
        return false;
    }
    return true;
}

bool WriteImage(const QString& fileName, const QImage& image, QString* error)
{
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(fileName);
        return false;
    }
    QImageWriter writer(fileName);
    // Quality 90 is set only for JPEG output; other formats keep the writer's defaults.
    if (fileName.endsWith(QLatin1String(".jpg")))
        writer.setQuality(90);
    if (!writer.write(image)) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, writer.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and image plug-ins need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption themesOption(QStringLiteral("themes"), QStringLiteral("Folder of the icon themes."), QStringLiteral("folder"));
    const QCommandLineOption mapOption(QStringLiteral("map"), QStringLiteral("Map of the icons and pictures."), QStringLiteral("file"));
    const QCommandLineOption libraryOption(QStringLiteral("library"), QStringLiteral("Map of the editors' icon library."), QStringLiteral("file"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("Root of the resource tree."), QStringLiteral("folder"));
    parser.addOptions({themesOption, mapOption, libraryOption, outputOption});
    parser.process(application);
    // QCommandLineParser does not enforce that an option is given, so each of the four is checked
    // here and the first empty one ends the run.
    for (const QCommandLineOption& option : {themesOption, mapOption, libraryOption, outputOption}) {
        if (parser.value(option).isEmpty())
            return Fail(QStringLiteral("--%1 is required").arg(option.names().constFirst()));
    }
    const QString themes = parser.value(themesOption);
    const QString output = parser.value(outputOption);

    // Both maps are loaded before anything is drawn, so a malformed line stops the run before any
    // output is written.
    ResourceMap map;
    if (!map.load(parser.value(mapOption)))
        return Fail(parser.value(mapOption) + QStringLiteral(": ") + map.error());
    IconLibraryMap library;
    if (!library.load(parser.value(libraryOption)))
        return Fail(parser.value(libraryOption) + QStringLiteral(": ") + library.error());

    const IconPainter painter(themes);
    QString error;
    // Entries are drawn and written one at a time; the first failure stops the run and leaves the
    // files already written in place.
    for (const ResourceMap::Entry& entry : map.entries()) {
        const QImage image = painter.paint(entry, &error);
        if (image.isNull())
            return Fail(QStringLiteral("%1 (map line %2): %3").arg(entry.path).arg(entry.line).arg(error));
        // entry.path is relative to the output root, and the map rejects absolute paths and '..'
        // segments, so the file lands inside that root.
        if (!WriteImage(output + QLatin1Char('/') + entry.path, image, &error))
            return Fail(error);
    }

    // Library files are not rasterised: their SVG text gets a new nominal size through ResizeSvg
    // and is written back out as SVG.
    for (const IconLibraryMap::File& file : library.files()) {
        const QString source = themes + QLatin1Char('/') + file.source;
        QFile input(source);
        if (!input.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("%1 (library line %2) is missing: is its icon theme installed?").arg(source).arg(file.line));
        QByteArray resized;
        if (!render::ResizeSvg(input.readAll(), file.size, &resized, &error))
            return Fail(QStringLiteral("%1: %2").arg(source, error));
        if (!WriteFile(output + QLatin1Char('/') + file.path(), resized, &error))
            return Fail(error);
    }
    return 0;
}
