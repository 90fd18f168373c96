// Every resource path the program's sources name must open from the resources
// built into it, and every picture the map promises must be there at its size.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "resourcemap.h"

namespace {

const QString SOURCE_DIR = QStringLiteral(QUILLON_SOURCE_DIR);

struct Literal
{
    QString text;
    QString where;
};

// Every string literal in the program's C++ sources that names a resource of
// the built-in tree.
QList<Literal> ScanSources()
{
    static const QRegularExpression pattern(
        QStringLiteral("\"(:(?:icons|images|resources|build)/[^\"\\\\]*|:/content/[^\"\\\\]*)\""));
    QList<Literal> literals;
    for (const QString& folder : {QStringLiteral("library"), QStringLiteral("product"), QStringLiteral("resources")}) {
        QDirIterator files(SOURCE_DIR + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString fileName = files.next();
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (int line = 0; line < lines.size(); ++line) {
                auto matches = pattern.globalMatch(lines.at(line));
                while (matches.hasNext()) {
                    literals.append({matches.next().captured(1),
                                     QStringLiteral("%1:%2").arg(QDir(SOURCE_DIR).relativeFilePath(fileName)).arg(line + 1)});
                }
            }
        }
    }
    return literals;
}

// The side lengths named by a "WxH" folder of the path, or an invalid size.
QSize FolderSize(const QString& path)
{
    static const QRegularExpression folder(QStringLiteral("/(\\d+)x(\\d+)/"));
    const QRegularExpressionMatch match = folder.match(path);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

// Why the resource cannot serve, or an empty text when it can.
QString Check(const QString& path)
{
    // A folder, or a prefix the program completes at run time: the folder
    // it names must exist and hold something.
    const qsizetype placeholder = path.indexOf(QRegularExpression(QStringLiteral("%\\d|\\{")));
    if (path.endsWith(QLatin1Char('/')) || placeholder >= 0) {
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/'), placeholder >= 0 ? placeholder : -1) + 1);
        const QDir dir(folder);
        if (!dir.exists())
            return QStringLiteral("folder %1 does not exist").arg(folder);
        return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot) ? QStringLiteral("folder %1 is empty").arg(folder)
                                                                   : QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened");
    if (file.size() == 0)
        return QStringLiteral("is empty");
    if (path.endsWith(QLatin1String(".svg"))) {
        return QSvgRenderer(path).isValid() ? QString() : QStringLiteral("is not a valid SVG picture");
    }
    if (path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg"))) {
        const QImage image(path);
        if (image.isNull())
            return QStringLiteral("is not a readable picture");
        const QSize expected = FolderSize(path);
        if (expected.isValid() && image.size() != expected) {
            return QStringLiteral("is %1x%2, its folder says %3x%4")
                .arg(image.width())
                .arg(image.height())
                .arg(expected.width())
                .arg(expected.height());
        }
    }
    return QString();
}

TEST(ResourceCheck, EveryResourceTheSourcesNameOpens)
{
    const QList<Literal> literals = ScanSources();
    ASSERT_FALSE(literals.isEmpty()) << "no resource path found under " << qPrintable(SOURCE_DIR);
    QStringList faults;
    for (const Literal& literal : literals) {
        const QString fault = Check(literal.text);
        if (!fault.isEmpty())
            faults.append(QStringLiteral("%1: \"%2\" %3").arg(literal.where, literal.text, fault));
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

TEST(ResourceCheck, EveryMappedPictureIsBuiltInAtItsSize)
{
    ResourceMap map;
    ASSERT_TRUE(map.load(SOURCE_DIR + QStringLiteral("/resources/icons.map"))) << qPrintable(map.error());
    ASSERT_FALSE(map.entries().isEmpty());
    for (const ResourceMap::Entry& entry : map.entries()) {
        const QString path = QLatin1Char(':') + entry.path;
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << qPrintable(path);
        EXPECT_EQ(image.size(), entry.size) << qPrintable(path);
        // Something is drawn: at least one pixel in fifty is not transparent.
        qsizetype drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
        EXPECT_GE(drawn * 50, qsizetype(image.width()) * image.height()) << qPrintable(path) << " looks empty";
    }
}

// Nothing lies among the icons that is not an image of its folder's size,
// and the two icon sizes the program uses are there.
TEST(ResourceCheck, IconFoldersHoldOnlyImagesOfTheirSize)
{
    for (const QString& folder : {QStringLiteral(":icons/32x32"), QStringLiteral(":icons/256x256")})
        EXPECT_TRUE(QDir(folder).exists()) << qPrintable(folder);
    QStringList faults;
    QDirIterator files(QStringLiteral(":icons"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!FolderSize(path).isValid())
            faults.append(path + QStringLiteral(" lies outside a WxH folder"));
        else if (const QString fault = Check(path); !fault.isEmpty())
            faults.append(path + QLatin1Char(' ') + fault);
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

TEST(ResourceCheck, LogOnPictureIsAnOpaqueBanner)
{
    const QImage picture(QStringLiteral(":images/login.jpg"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), picture.height());
    EXPECT_FALSE(picture.hasAlphaChannel());
}

} // namespace
