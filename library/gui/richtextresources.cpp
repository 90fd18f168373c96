#include "richtextresources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include <QBuffer>
#include <QByteArray>
#include <QCache>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

namespace {

// At a device pixel ratio above 1 the toolkit looks on the file system for
// "@2x" variants of a picture's name itself, before the document is asked for
// the picture, so that any name a body holds ("/path/x.png", even
// "pictures:x.png") would be looked up as a file. Pictures come only through
// this policy, which has no such variants: the toolkit's search is switched
// off for the process, before any window or picture exists (the toolkit
// reads the switch once, at its first search).
[[maybe_unused]] const bool NoDensityVariantsSearched = [] {
    qputenv("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", "1");
    return true;
}();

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

std::atomic<quint64> Decodes{0};

// The cache is shared by the documents of every thread.
QMutex& CacheMutex()
{
    static QMutex mutex;
    return mutex;
}

qint64 Pixels(const QImage& image)
{
    return static_cast<qint64>(image.width()) * image.height();
}

// The raster format the bytes are in, told by their first bytes; nothing for
// any other format. None of these formats can refer to other data.
QByteArray RasterFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (bytes.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return QByteArray();
}

// The raster format a "data:" picture declares ("image/png;base64"...), or
// nothing when it declares another type or none.
QByteArray DeclaredFormat(const QByteArray& header)
{
    const QByteArray type = QByteArray::fromPercentEncoding(header).split(';').value(0).trimmed().toLower();
    if (type == "image/png")
        return QByteArrayLiteral("png");
    if (type == "image/jpeg" || type == "image/jpg" || type == "image/pjpeg")
        return QByteArrayLiteral("jpeg");
    if (type == "image/gif")
        return QByteArrayLiteral("gif");
    if (type == "image/bmp" || type == "image/x-bmp" || type == "image/x-ms-bmp")
        return QByteArrayLiteral("bmp");
    return QByteArray();
}

// Decodes bytes of one of the raster formats (of `expected`, when given) into
// a picture of at most `maxPixels`; a null image for anything else. The
// reader is bound to the format the bytes start with: the toolkit never
// guesses a format, which could hand them to a reader that opens files.
QImage Decode(const QByteArray& bytes, const QByteArray& expected, qint64 maxPixels)
{
    if (bytes.isEmpty() || bytes.size() > RichTextResources::MAX_BYTES)
        return QImage();
    const QByteArray format = RasterFormat(bytes);
    if (format.isEmpty() || (!expected.isEmpty() && format != expected))
        return QImage();
    maxPixels = qMin(maxPixels, RichTextResources::MAX_PIXELS);
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // A small file may claim, or decompress to, a huge picture.
    reader.setAllocationLimit(static_cast<int>(RichTextResources::MAX_PIXELS * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > maxPixels)
        return QImage();
    ++Decodes;
    QImage image = reader.read();
    if (Pixels(image) > maxPixels)
        return QImage();
    return image;
}

// The picture cached under `key`, or the one `decode(maxPixels)` gives,
// which is then cached; a null image for one beyond `maxPixels`.
template <class DecodeFunction>
QImage CachedOr(const QString& key, qint64 maxPixels, DecodeFunction decode)
{
    if (const QImage* image = DecodedPictures().object(key))
        return Pixels(*image) <= maxPixels ? *image : QImage();
    QImage image = decode(maxPixels);
    if (!image.isNull())
        DecodedPictures().insert(key, new QImage(image), static_cast<int>(image.sizeInBytes() / 1024) + 1);
    return image;
}

// The program's own drawings (the icon library the editors insert from) are
// SVG: they were written with the program and name nothing outside it, so
// they alone may use that reader; received bytes never reach it.
QImage DecodeOwnDrawing(const QByteArray& bytes, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > qMin(maxPixels, RichTextResources::MAX_PIXELS))
        return QImage();
    ++Decodes;
    return reader.read();
}

// ":/name", ":name" or "qrc:/name": read from the program's resources only.
QImage ProgramResource(const QString& path, qint64 maxPixels)
{
    return CachedOr(QLatin1Char(':') + path, maxPixels, [&path](qint64 within) {
        const QResource resource(QLatin1Char(':') + path);
        if (!resource.isValid() || resource.uncompressedSize() > RichTextResources::MAX_BYTES)
            return QImage();
        const QByteArray bytes = resource.uncompressedData();
        if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) && RasterFormat(bytes).isEmpty())
            return DecodeOwnDrawing(bytes, within);
        return Decode(bytes, QByteArray(), within);
    });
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
QImage Picture(const QString& name, qint64 maxPixels)
{
    if (!IsPlainFileName(name))
        return QImage();
    const QStringList directories = QDir::searchPaths(QStringLiteral("pictures"));
    for (const QString& directory : directories) {
        const QByteArray path = QFile::encodeName(QDir(directory).filePath(name));
        struct stat status = {};
        if (::stat(path.constData(), &status) != 0)
            continue;
        if (!S_ISREG(status.st_mode) || status.st_size > RichTextResources::MAX_BYTES)
            return QImage();
        const QString key = QString::fromLocal8Bit(path) + QLatin1Char('\n')
            + QString::number(status.st_size) + QLatin1Char('\n')
            + QString::number(status.st_mtim.tv_sec) + QLatin1Char('.')
            + QString::number(status.st_mtim.tv_nsec);
        return CachedOr(key, maxPixels, [&path](qint64 within) {
            return Decode(ReadRegularFile(path), QByteArray(), within);
        });
    }
    return QImage();
}

// "data:<type>[;base64],<bytes>": only a raster type, and bytes of that type.
QImage DataUrl(const QUrl& name, qint64 maxPixels)
{
    const QByteArray encoded = name.toEncoded(QUrl::RemoveScheme);
    if (encoded.size() > RichTextResources::MAX_DATA_URL_LENGTH)
        return QImage();
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return QImage();
    const QByteArray header = encoded.left(comma);
    const QByteArray declared = DeclaredFormat(header);
    if (declared.isEmpty())
        return QImage();
    // Keyed by digest: the URL itself may be as long as the cap.
    const QString key = QStringLiteral("data:")
        + QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex());
    return CachedOr(key, maxPixels, [&](qint64 within) {
        const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
        const bool base64 = header.toLower().endsWith(";base64");
        return Decode(base64 ? QByteArray::fromBase64(payload) : payload, declared, within);
    });
}

// The picture for a name, within `maxPixels`; a null image for none.
QImage Resolve(const QUrl& name, qint64 maxPixels)
{
    const QMutexLocker lock(&CacheMutex());
    const QString scheme = name.scheme();
    if (scheme == QLatin1String("pictures")) {
        if (!name.host().isEmpty())
            return QImage();
        return Picture(name.path(QUrl::FullyDecoded), maxPixels);
    }
    if (scheme == QLatin1String("qrc")) {
        if (!name.host().isEmpty())
            return QImage();
        return ProgramResource(name.path(QUrl::FullyDecoded), maxPixels);
    }
    if (scheme == QLatin1String("data"))
        return DataUrl(name, maxPixels);
    if (scheme.isEmpty() && !name.hasQuery() && !name.hasFragment()) {
        const QString path = name.path(QUrl::FullyDecoded);
        if (path.startsWith(QLatin1Char(':')))
            return ProgramResource(path.mid(1), maxPixels);
    }
    return QImage();
}

// The document's property that holds its pictures: a look-up among its
// children would run through every table, list and frame of the document.
const char* const DocumentPicturesProperty = "quillonPictures";

// The pictures of one document, each decoded once, together within the
// document's budget. They go when the document is emptied, as it is before
// new content is set: the budget is that of one body.
class DocumentPictures : public QObject
{
public:
    explicit DocumentPictures(QTextDocument* document)
        : QObject(document)
    {
        document->setProperty(DocumentPicturesProperty, QVariant::fromValue<QObject*>(this));
        connect(document, &QTextDocument::contentsChange, this, [this, document](int, int, int added) {
            if (added == 0 && document->isEmpty())
                clear();
        });
    }

    QVariant picture(const QUrl& name)
    {
        const auto found = m_pictures.constFind(name);
        if (found != m_pictures.constEnd())
            return *found;
        const QImage image = Resolve(name, RichTextResources::MAX_DOCUMENT_PIXELS - m_pixels);
        QVariant value;
        if (image.isNull()) {
            value = EmptyPicture();
        } else {
            m_pixels += Pixels(image);
            // Painting on the window thread draws a pixmap: converted once
            // here rather than on every paint.
            const QCoreApplication* application = QCoreApplication::instance();
            if (qobject_cast<const QGuiApplication*>(application) != nullptr
                && QThread::currentThread() == application->thread())
                value = QPixmap::fromImage(image);
            else
                value = image;
        }
        m_pictures.insert(name, value);
        return value;
    }

    void clear()
    {
        m_pictures.clear();
        m_pixels = 0;
    }

private:
    QHash<QUrl, QVariant> m_pictures;
    qint64 m_pixels = 0;
};

} // namespace

QVariant RichTextResources::resolve(const QUrl& name)
{
    const QImage image = Resolve(name, MAX_PIXELS);
    return image.isNull() ? EmptyPicture() : image;
}

QVariant RichTextResources::resolve(QTextDocument* document, const QUrl& name)
{
    if (document == nullptr)
        return resolve(name);
    auto* pictures = static_cast<DocumentPictures*>(document->property(DocumentPicturesProperty).value<QObject*>());
    if (pictures == nullptr)
        pictures = new DocumentPictures(document);
    return pictures->picture(name);
}

QImage RichTextResources::emptyPicture()
{
    return EmptyPicture();
}

quint64 RichTextResources::decodeCount()
{
    return Decodes.load();
}
