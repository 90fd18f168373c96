#include "richtextresources.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QMetaObject>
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

std::atomic<quint64> Decodes{0};

// The cache is shared by the documents of every thread.
QMutex& CacheMutex()
{
    static QMutex mutex;
    return mutex;
}

qint64 Pixels(const QSize& size)
{
    return static_cast<qint64>(size.width()) * size.height();
}

// What a picture costs held: four bytes a pixel, as a pixmap has it.
qint64 HeldCost(const QSize& size)
{
    return 4 * Pixels(size);
}

// A decoded picture that documents hold, by source and, for files, size and
// modification time. On the window thread it is a pixmap, which painting
// draws; `image` then shares the pixmap's pixels, for documents of other
// threads. It goes when its last holder gives it back: nothing keeps pixels
// that no document shows.
struct HeldPicture
{
    QImage image;
    QPixmap pixmap;
    qint64 cost = 0;
    int holders = 0;
};

// Under CacheMutex. Never destroyed: a document that outlives the static
// objects at exit still gives its pictures back.
QHash<QString, HeldPicture>& HeldPictures()
{
    static auto* pictures = new QHash<QString, HeldPicture>;
    return *pictures;
}

qint64 HeldBytes = 0;

bool OnWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication*>(application) != nullptr
        && QThread::currentThread() == application->thread();
}

// Past this much given back at once, the C library gives the freed pages
// back to the system: the process keeps freed memory for its next body
// (startup), but a window's pictures are far more than a body's text.
constexpr qint64 TrimmedRelease = 8 * 1024 * 1024;
std::atomic<bool> TrimAsked{false};

// Once the documents that gave the pictures back have let their own copies
// of the handles go too (after the event that closed them).
void AskTrim()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || TrimAsked.exchange(true))
        return;
    QMetaObject::invokeMethod(
        application,
        [] {
            TrimAsked = false;
            ::malloc_trim(0);
        },
        Qt::QueuedConnection);
}

// Gives back one hold of the picture held under `key`. Under CacheMutex.
void Release(const QString& key)
{
    const auto found = HeldPictures().find(key);
    if (found == HeldPictures().end() || --found->holders > 0)
        return;
    HeldBytes -= found->cost;
    const bool large = found->cost >= TrimmedRelease;
    HeldPictures().erase(found);
    if (large)
        AskTrim();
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

// The most pixels a picture may have to be held within `room` bytes.
qint64 PixelsWithin(qint64 room)
{
    return qMin(RichTextResources::MAX_PIXELS, room / 4);
}

// Reads a picture whose size, told by its header before anything is decoded,
// fits in `room` bytes held; a null image for any other. The decoders take no
// more than the largest picture either, whatever a small file claims (the
// limit is the toolkit's, for every reader of the process).
QImage ReadWithin(QImageReader& reader, qint64 room)
{
    const qint64 most = PixelsWithin(room);
    QImageReader::setAllocationLimit(static_cast<int>(RichTextResources::MAX_PIXELS * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (most <= 0 || !size.isValid() || Pixels(size) > most)
        return QImage();
    ++Decodes;
    QImage image = reader.read();
    if (Pixels(image.size()) > most)
        return QImage();
    return image;
}

// Decodes bytes of one of the raster formats (of `expected`, when given) into
// a picture held within `room` bytes; a null image for anything else. The
// reader is bound to the format the bytes start with: the toolkit never
// guesses a format, which could hand them to a reader that opens files.
QImage Decode(const QByteArray& bytes, const QByteArray& expected, qint64 room)
{
    if (bytes.isEmpty() || bytes.size() > RichTextResources::MAX_BYTES)
        return QImage();
    const QByteArray format = RasterFormat(bytes);
    if (format.isEmpty() || (!expected.isEmpty() && format != expected))
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return ReadWithin(reader, room);
}

// Where a resolved picture comes from: the key it is held under when it is
// held for a document.
struct Hold
{
    bool wanted = false;
    QString key;
};

// The picture held under `key` (held once more when `hold` wants it), or the
// one `decode(room)` gives within the room the held pictures have left,
// which is then held; a null image for one there is no room for. Under
// CacheMutex.
template <class DecodeFunction>
QImage HeldOr(const QString& key, Hold& hold, qint64 room, DecodeFunction decode)
{
    const auto found = HeldPictures().find(key);
    if (found != HeldPictures().end()) {
        if (hold.wanted) {
            ++found->holders;
            hold.key = key;
        }
        return found->image;
    }
    room = qMin(room, RichTextResources::MAX_HELD_BYTES - HeldBytes);
    QImage image = decode(room);
    if (image.isNull() || HeldCost(image.size()) > room)
        return QImage();
    if (!hold.wanted)
        return image;
    HeldPicture& held = HeldPictures()[key];
    held.cost = HeldCost(image.size());
    held.holders = 1;
    HeldBytes += held.cost;
    hold.key = key;
    held.image = std::move(image);
    return held.image;
}

// The program's own drawings (the icon library the editors insert from) are
// SVG: they were written with the program and name nothing outside it, so
// they alone may use that reader; received bytes never reach it.
QImage DecodeOwnDrawing(const QByteArray& bytes, qint64 room)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return ReadWithin(reader, room);
}

// ":/name", ":name" or "qrc:/name": read from the program's resources only.
QImage ProgramResource(const QString& path, Hold& hold, qint64 room)
{
    return HeldOr(QLatin1Char(':') + path, hold, room, [&path](qint64 within) {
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
QImage Picture(const QString& name, Hold& hold, qint64 room)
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
        return HeldOr(key, hold, room, [&path](qint64 within) {
            return Decode(ReadRegularFile(path), QByteArray(), within);
        });
    }
    return QImage();
}

// "data:<type>[;base64],<bytes>": only a raster type, and bytes of that type.
QImage DataUrl(const QUrl& name, Hold& hold, qint64 room)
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
    return HeldOr(key, hold, room, [&](qint64 within) {
        const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
        const bool base64 = header.toLower().endsWith(";base64");
        return Decode(base64 ? QByteArray::fromBase64(payload) : payload, declared, within);
    });
}

// The picture for a name, within `room` bytes and the room the held
// pictures have left; a null image for none. Under CacheMutex.
QImage Resolve(const QUrl& name, Hold& hold, qint64 room)
{
    const QString scheme = name.scheme();
    if (scheme == QLatin1String("pictures")) {
        if (!name.host().isEmpty())
            return QImage();
        return Picture(name.path(QUrl::FullyDecoded), hold, room);
    }
    if (scheme == QLatin1String("qrc")) {
        if (!name.host().isEmpty())
            return QImage();
        return ProgramResource(name.path(QUrl::FullyDecoded), hold, room);
    }
    if (scheme == QLatin1String("data"))
        return DataUrl(name, hold, room);
    if (scheme.isEmpty() && !name.hasQuery() && !name.hasFragment()) {
        const QString path = name.path(QUrl::FullyDecoded);
        if (path.startsWith(QLatin1Char(':')))
            return ProgramResource(path.mid(1), hold, room);
    }
    return QImage();
}

// The document's property that holds its pictures: a look-up among its
// children would run through every table, list and frame of the document.
const char* const DocumentPicturesProperty = "quillonPictures";

// The pictures of one document, each decoded once, held within the room the
// held pictures have and the document's own part of it. They are given back
// when the document is emptied, as it is before new content is set, and
// when it goes.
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

    ~DocumentPictures() override { clear(); }

    DocumentPictures(const DocumentPictures&) = delete;
    DocumentPictures& operator=(const DocumentPictures&) = delete;

    QVariant picture(const QUrl& name)
    {
        const auto found = m_pictures.constFind(name);
        if (found != m_pictures.constEnd())
            return *found;
        QVariant value = EmptyPicture();
        {
            const QMutexLocker lock(&CacheMutex());
            Hold hold;
            hold.wanted = true;
            // No handle of its own on the pixels: the pixmap takes them over.
            const bool resolved = !Resolve(name, hold, RichTextResources::MAX_DOCUMENT_PIXELS * 4 - m_cost).isNull();
            if (resolved && !hold.key.isEmpty()) {
                m_keys << hold.key;
                HeldPicture& held = HeldPictures()[hold.key];
                m_cost += held.cost;
                value = OnWindowThread() ? QVariant(Pixmap(held)) : QVariant(held.image);
            }
        }
        m_pictures.insert(name, value);
        return value;
    }

    void clear()
    {
        m_pictures.clear();
        m_cost = 0;
        const QMutexLocker lock(&CacheMutex());
        for (const QString& key : std::as_const(m_keys))
            Release(key);
        m_keys.clear();
    }

private:
    // Painting on the window thread draws a pixmap: made once, from the
    // decoded pixels themselves where their format allows, so that they are
    // not held twice.
    static QPixmap Pixmap(HeldPicture& held)
    {
        if (held.pixmap.isNull()) {
            QImage image = std::move(held.image);
            held.pixmap = QPixmap::fromImage(std::move(image));
            held.image = held.pixmap.toImage();
        }
        return held.pixmap;
    }

    QHash<QUrl, QVariant> m_pictures;
    // What it holds, once a key for each picture it took.
    QStringList m_keys;
    qint64 m_cost = 0;
};

} // namespace

QVariant RichTextResources::resolve(const QUrl& name)
{
    const QMutexLocker lock(&CacheMutex());
    Hold hold;
    const QImage image = Resolve(name, hold, MAX_HELD_BYTES);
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

qint64 RichTextResources::heldBytes()
{
    const QMutexLocker lock(&CacheMutex());
    return HeldBytes;
}
