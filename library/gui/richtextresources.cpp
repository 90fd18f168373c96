#include "richtextresources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QCache>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace {

const QImage& EmptyPicture()
{
    static const QImage picture = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return picture;
}

// Decoded pictures by source and, for files, size and modification time, so
// that painting does not read and decode them again.
QCache<QString, QImage>& DecodedPictures()
{
    // Cost in KiB: 64 MiB of pixels.
    static QCache<QString, QImage> cache(64 * 1024);
    return cache;
}

QImage Decode(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > RichTextResources::MAX_BYTES)
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    // A small file may claim, or decompress to, a huge picture.
    reader.setAllocationLimit(static_cast<int>(RichTextResources::MAX_PIXELS * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid()
        && static_cast<qint64>(size.width()) * size.height() > RichTextResources::MAX_PIXELS)
        return QImage();
    QImage image = reader.read();
    if (static_cast<qint64>(image.width()) * image.height() > RichTextResources::MAX_PIXELS)
        return QImage();
    return image;
}

QVariant Cached(const QString& key, const QImage& image)
{
    if (image.isNull())
        return EmptyPicture();
    DecodedPictures().insert(key, new QImage(image), static_cast<int>(image.sizeInBytes() / 1024) + 1);
    return image;
}

// ":/name", ":name" or "qrc:/name": read from the program's resources only.
QVariant ProgramResource(const QString& path)
{
    const QString key = QLatin1Char(':') + path;
    if (const QImage* image = DecodedPictures().object(key))
        return *image;
    const QResource resource(QLatin1Char(':') + path);
    if (!resource.isValid() || resource.uncompressedSize() > RichTextResources::MAX_BYTES)
        return EmptyPicture();
    return Cached(key, Decode(resource.uncompressedData()));
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

// Reads a regular file of at most the cap; special files are never opened,
// and one swapped in after the check is neither waited on nor read.
QByteArray ReadRegularFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes;
    struct stat status = {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0
        && status.st_size <= RichTextResources::MAX_BYTES) {
        bytes.resize(static_cast<qsizetype>(status.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

// "pictures:<file name>": the first picture directory that holds the name
// decides, as for the toolkit's search paths.
QVariant Picture(const QString& name)
{
    if (!IsPlainFileName(name))
        return EmptyPicture();
    const QStringList directories = QDir::searchPaths(QStringLiteral("pictures"));
    for (const QString& directory : directories) {
        const QByteArray path = QFile::encodeName(QDir(directory).filePath(name));
        struct stat status = {};
        if (::stat(path.constData(), &status) != 0)
            continue;
        if (!S_ISREG(status.st_mode) || status.st_size > RichTextResources::MAX_BYTES)
            return EmptyPicture();
        const QString key = QString::fromLocal8Bit(path) + QLatin1Char('\n')
            + QString::number(status.st_size) + QLatin1Char('\n')
            + QString::number(status.st_mtim.tv_sec) + QLatin1Char('.')
            + QString::number(status.st_mtim.tv_nsec);
        if (const QImage* image = DecodedPictures().object(key))
            return *image;
        return Cached(key, Decode(ReadRegularFile(path)));
    }
    return EmptyPicture();
}

QVariant DataUrl(const QUrl& name)
{
    const QByteArray encoded = name.toEncoded(QUrl::RemoveScheme);
    if (encoded.size() > RichTextResources::MAX_DATA_URL_LENGTH)
        return EmptyPicture();
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return EmptyPicture();
    const QByteArray header = encoded.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    const bool base64 = header.toLower().endsWith(";base64");
    // Keyed by digest: the URL itself may be as long as the cap.
    const QString key = QStringLiteral("data:")
        + QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex());
    if (const QImage* image = DecodedPictures().object(key))
        return *image;
    return Cached(key,
                  Decode(base64 ? QByteArray::fromBase64(payload) : payload));
}

} // namespace

QVariant RichTextResources::resolve(const QUrl& name)
{
    // The cache is shared by the documents of every thread.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString scheme = name.scheme();
    if (scheme == QLatin1String("pictures")) {
        if (!name.host().isEmpty())
            return EmptyPicture();
        return Picture(name.path(QUrl::FullyDecoded));
    }
    if (scheme == QLatin1String("qrc")) {
        if (!name.host().isEmpty())
            return EmptyPicture();
        return ProgramResource(name.path(QUrl::FullyDecoded));
    }
    if (scheme == QLatin1String("data"))
        return DataUrl(name);
    if (scheme.isEmpty() && !name.hasQuery() && !name.hasFragment()) {
        const QString path = name.path(QUrl::FullyDecoded);
        if (path.startsWith(QLatin1Char(':')))
            return ProgramResource(path.mid(1));
    }
    return EmptyPicture();
}
