#include "screenshotmain.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "picturecheck.h"
#include "pinnedlocale.h"

namespace testing_support {

namespace {

// Moves every file under `from` to the same place under `to`, replacing
// what is there; each file is replaced at once (a rename), never seen half
// written.
bool Publish(const QDir& from, const QDir& to)
{
    if (!to.mkpath(QStringLiteral(".")))
        return false;
    bool moved = true;
    for (const QFileInfo& entry : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            moved = Publish(QDir(entry.absoluteFilePath()), QDir(to.filePath(entry.fileName()))) && moved;
            continue;
        }
        const QByteArray source = QFile::encodeName(entry.absoluteFilePath());
        const QByteArray target = QFile::encodeName(to.filePath(entry.fileName()));
        moved = std::rename(source.constData(), target.constData()) == 0 && moved;
    }
    return moved;
}

} // namespace

int ScreenshotMain(int argc, char** argv, const std::function<int(const QString&)>& take)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    PinLocaleAndScale();
    QApplication application(argc, argv);
    PinPictureLook();
    // Each run writes into a folder of its own beside the picture asked for,
    // so that runs side by side in one build folder never write the same
    // file. A run that passed then puts its pictures in their places; a run
    // that failed leaves them in its folder, for a person to look at.
    const QFileInfo asked(QString::fromLocal8Bit(argv[1]));
    const QDir place = asked.absoluteDir();
    if (!place.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(place.path()));
        return 1;
    }
    // Named so that no program's own renaming of its file (".png" to
    // "-refused.png") reaches the folder.
    QTemporaryDir run(place.filePath(QStringLiteral(".picture-run-XXXXXX")));
    if (!run.isValid()) {
        std::fprintf(stderr, "cannot make a folder for this run in %s\n", qPrintable(place.path()));
        return 1;
    }
    const int status = take(QDir(run.path()).filePath(asked.fileName()));
    if (status != 0) {
        run.setAutoRemove(false);
        std::fprintf(stderr, "the pictures of this run are in %s\n", qPrintable(run.path()));
        return status;
    }
    if (!Publish(QDir(run.path()), place)) {
        run.setAutoRemove(false);
        std::fprintf(stderr, "cannot put the pictures of %s in %s\n", qPrintable(run.path()), qPrintable(place.path()));
        return 1;
    }
    return 0;
}

} // namespace testing_support
