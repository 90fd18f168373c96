// What received rich text may load, in a document body (the document editor
// window) and a message body (the chain pane that the message browser's
// preview, the reader and the editor fill): every spelling that names a file
// outside the program, a special file or a name that leaves the picture
// directories opens nothing (the test watches the fixture's files and /dev
// with inotify), memory stays bounded, and the program's own resources and
// pictures from the picture directories still show.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documenteditorview.h"
#include "chainwindow.h"
#include "messageviewer.h"
#include "registry.h"
#include "richtextresources.h"
#include "scopedoverride.h"
#include "temporarysettings.h"
#include "textreader.h"
#include "offbusexchange.h"
#include "openwatch.h"

namespace {

const int MY_ID = 5;

using chainwindow::ChainWindow;
using chainwindow::NoExchange;

qint64 ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

kvis::data::Document Document(const QString& body)
{
    kvis::data::Document document;
    document.set_document_id(42);
    document.set_document_user_id(MY_ID);
    document.set_document_name("Notes");
    document.set_document_body(body.toStdString());
    document.mutable_document_security_descriptor()->set_permissions(1 | 2 | 256);
    return document;
}

void Paint(QWidget* widget)
{
    widget->show();
    // Painting asks for every picture and background in view.
    widget->grab();
}

} // namespace

class RichTextLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.isValid());
        kvis::data::User user;
        user.set_user_id(MY_ID);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_exchangeOverride.emplace(m_exchanger);

        // Pictures that would show if read: one outside, one inside the
        // picture folder; special files in both.
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(QDir(m_fixture.path()).mkdir(QStringLiteral("pictures")));
        QVERIFY(picture.save(path(QStringLiteral("bait.png"))));
        QVERIFY(picture.save(path(QStringLiteral("pictures/plan.png"))));
        QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("bait.fifo"))).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("pictures/fifo.png"))).constData(), 0600) == 0);
        QFile big(path(QStringLiteral("pictures/big.png")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(512LL * 1024 * 1024));
        big.close();
        // A drawing that names the bait, under a picture's name.
        QFile drawing(path(QStringLiteral("pictures/drawing.png")));
        QVERIFY(drawing.open(QIODevice::WriteOnly));
        drawing.write(SvgNaming(path(QStringLiteral("bait.png"))));
        drawing.close();
        QDir::setSearchPaths(QStringLiteral("pictures"), {path(QStringLiteral("pictures"))});
        // Relative names resolve against the working folder.
        QVERIFY(QDir::setCurrent(m_fixture.path()));

        QVERIFY(m_watch.watch(m_fixture.path(), QStringLiteral("fixture")));
        QVERIFY(m_watch.watch(path(QStringLiteral("pictures")), QStringLiteral("pictures")));
        QVERIFY(m_watch.watch(QStringLiteral("/dev"), QStringLiteral("dev")));
    }

    void cleanupTestCase()
    {
        m_exchangeOverride.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    void nothingOutsideTheAllowedSetIsOpened_data()
    {
        QTest::addColumn<QString>("body");
        const QString bait = path(QStringLiteral("bait.png"));
        const QString fifo = path(QStringLiteral("bait.fifo"));
        const QString fileUrl = QUrl::fromLocalFile(bait).toString();
        struct Spelling
        {
            const char* name;
            QString body;
        };
        const Spelling spellings[] = {
            {"img /dev/zero", QStringLiteral("<p>Hi</p><img src=\"/dev/zero\">")},
            {"img file:///dev/zero", QStringLiteral("<p>Hi</p><img src=\"file:///dev/zero\">")},
            {"img absolute", QStringLiteral("<img src=\"%1\">").arg(bait)},
            {"img file url", QStringLiteral("<img src=\"%1\">").arg(fileUrl)},
            {"img fifo", QStringLiteral("<img src=\"%1\">").arg(fifo)},
            {"img relative", QStringLiteral("<img src=\"bait.png\">")},
            {"img qrc path to a file", QStringLiteral("<img src=\"qrc:%1\">").arg(bait)},
            {"table background", QStringLiteral("<table background=\"%1\"><tr><td>x</td></tr></table>").arg(bait)},
            {"td background", QStringLiteral("<table><tr><td background=\"%1\">x</td></tr></table>").arg(fileUrl)},
            {"body background", QStringLiteral("<html><body background=\"%1\"><p>x</p></body></html>").arg(bait)},
            {"css background-image", QStringLiteral("<p style=\"background-image:url(%1)\">x</p>").arg(bait)},
            {"css background-image /dev/zero", QStringLiteral("<p style=\"background-image:url(/dev/zero)\">x</p>")},
            {"style sheet import", QStringLiteral("<style>@import url(%1);</style><p>x</p>").arg(fileUrl)},
            {"picture name leaving its folder", QStringLiteral("<img src=\"pictures:../bait.png\">")},
            {"picture name escaped", QStringLiteral("<img src=\"pictures:..%2Fbait.png\">")},
            {"picture fifo", QStringLiteral("<img src=\"pictures:fifo.png\">")},
            {"picture beyond the cap", QStringLiteral("<img src=\"pictures:big.png\">")},
            {"svg data naming a file", SvgPicture("image/svg+xml", SvgNaming(bait))},
            {"svg data naming /dev/zero", SvgPicture("image/svg+xml", SvgNaming(QStringLiteral("/dev/zero")))},
            {"svg data declared as png", SvgPicture("image/png", SvgNaming(bait))},
            {"svg data without a type", SvgPicture("", SvgNaming(bait))},
            {"svg data percent-encoded",
             QStringLiteral("<img src=\"data:image/svg+xml,%1\">")
                 .arg(QString::fromLatin1(SvgNaming(bait).toPercentEncoding()))},
            // Last: a reader that opened it would wait for ever.
            {"svg data naming a fifo", SvgPicture("image/svg+xml", SvgNaming(fifo))},
            {"data url beyond the cap",
             QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString(QLatin1Char('A')).repeated(200000))},
        };
        for (const Spelling& each : spellings)
            QTest::newRow(each.name) << each.body;
    }

    void nothingOutsideTheAllowedSetIsOpened()
    {
        QFETCH(QString, body);
        const qint64 before = ResidentKiB();
        m_watch.opened();
        {
            DocumentEditorView editor(Document(body));
            Paint(&editor);
            const QStringList opened = m_watch.opened();
            QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char(' '))));
        }
        {
            ChainWindow chain;
            chain.show(body);
            Paint(&chain);
            const QStringList opened = m_watch.opened();
            QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char(' '))));
        }
        QVERIFY2(ResidentKiB() - before < 64 * 1024,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg(ResidentKiB() - before)));
    }

    void theProgramsOwnPicturesStillShow()
    {
        const QString body = QStringLiteral(
            "<img src=\"pictures:plan.png\"><img src=\":/icons/32x32/shield_key.png\">"
            "<img src=\"qrc:/icons/32x32/shield_key.png\">"
            "<img src=\"data:image/png;base64,%1\">")
                                 .arg(QString::fromLatin1(PngBytes().toBase64()));
        m_watch.opened();
        ChainWindow chain;
        chain.show(body);
        Paint(&chain);
        // Read once, from the picture folder only.
        QCOMPARE(m_watch.opened(), QStringList{QStringLiteral("pictures/plan.png")});
        QTextDocument* document = chain.pane()->document();
        const auto size = [document](const char* name) {
            return qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(QLatin1String(name))))
                .size();
        };
        QCOMPARE(size("pictures:plan.png"), QSize(3, 2));
        QCOMPARE(size(":/icons/32x32/shield_key.png"), QSize(32, 32));
        QCOMPARE(size("qrc:/icons/32x32/shield_key.png"), QSize(32, 32));
        QCOMPARE(size("pictures:fifo.png"), QSize(1, 1));
        QCOMPARE(m_watch.opened(), QStringList());
    }

    // Pictures decode from PNG, JPEG, GIF and BMP only, each of the type it
    // declares: a drawing format, a picture under another type's name or
    // bytes of no picture format resolve to the empty picture.
    void onlyRasterPicturesOfTheirDeclaredTypeDecode_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QSize>("size");
        const QSize none(0, 0);
        const QByteArray svg = SvgNaming(QStringLiteral("/dev/zero"));
        const QByteArray xpm = "/* XPM */\nstatic const char *x[] = {\"1 1 1 1\", \"a c #ff0000\", \"a\"};\n";
        // A red picture of one pixel.
        const QByteArray gif = QByteArray::fromBase64("R0lGODdhAQABAPAAAP8AAAAAACwAAAAAAQABAAACAkQBADs=");
        const auto data = [](const char* type, const QByteArray& bytes) {
            return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
        };
        QTest::newRow("png") << data("image/png", Encoded("PNG")) << QSize(5, 4);
        QTest::newRow("jpeg") << data("image/jpeg", Encoded("JPEG")) << QSize(5, 4);
        QTest::newRow("bmp") << data("image/bmp", Encoded("BMP")) << QSize(5, 4);
        QTest::newRow("gif") << data("image/gif", gif) << QSize(1, 1);
        QTest::newRow("type in capitals") << data("IMAGE/PNG", Encoded("PNG")) << QSize(5, 4);
        QTest::newRow("png declared as svg") << data("image/svg+xml", Encoded("PNG")) << none;
        QTest::newRow("png declared as jpeg") << data("image/jpeg", Encoded("PNG")) << none;
        QTest::newRow("png without a type") << data("", Encoded("PNG")) << none;
        QTest::newRow("png as text") << data("text/plain", Encoded("PNG")) << none;
        QTest::newRow("svg declared as png") << data("image/png", svg) << none;
        QTest::newRow("svg") << data("image/svg+xml", svg) << none;
        QTest::newRow("xpm declared as png") << data("image/png", xpm) << none;
        QTest::newRow("xpm") << data("image/x-xpixmap", xpm) << none;
        QTest::newRow("png cut short") << data("image/png", Encoded("PNG").left(40)) << none;
        QTest::newRow("png in a picture folder") << QStringLiteral("pictures:plan.png") << QSize(3, 2);
        QTest::newRow("svg in a picture folder") << QStringLiteral("pictures:drawing.png") << none;
    }

    void onlyRasterPicturesOfTheirDeclaredTypeDecode()
    {
        QFETCH(QString, url);
        QFETCH(QSize, size);
        m_watch.opened();
        const QImage picture = qvariant_cast<QImage>(RichTextResources::resolve(QUrl(url)));
        if (size.isEmpty()) {
            // The empty picture: one transparent pixel.
            QCOMPARE(picture.size(), QSize(1, 1));
            QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        } else {
            QCOMPARE(picture.size(), size);
            QVERIFY(qAlpha(picture.pixel(0, 0)) != 0);
        }
        const QStringList opened = m_watch.opened();
        QVERIFY2(opened.isEmpty() || opened == QStringList{QStringLiteral("pictures/") + url.mid(9)},
                 qPrintable(opened.join(QLatin1Char(' '))));
    }

    // Forty small pictures that each claim the largest size: together they
    // stay within one body's budget, each is decoded once, and painting
    // again decodes none. A new body has a budget of its own.
    void aBodysPicturesAreDecodedOnceWithinItsBudget()
    {
        // Grey with alpha: it decodes to 32 bits a pixel, 64 MiB a picture,
        // more than the process-wide cache keeps.
        const QByteArray rows = qCompress(QByteArray(4096 * (1 + 2 * 4096), '\0'), 9).mid(4);
        QString body;
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            const QByteArray bytes = LargestPng(rows, i);
            names << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
            QVERIFY(names.last().size() < RichTextResources::MAX_DATA_URL_LENGTH);
            body += QStringLiteral("<img src=\"%1\">").arg(names.last());
        }
        const qint64 most = RichTextResources::MAX_DOCUMENT_PIXELS / (4096 * 4096);
        const auto shownPixels = [&names](QTextDocument* document) {
            qint64 pixels = 0;
            for (const QString& name : names) {
                const QImage picture =
                    qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(name)));
                if (picture.size() != QSize(1, 1))
                    pixels += static_cast<qint64>(picture.width()) * picture.height();
            }
            return pixels;
        };

        quint64 before = RichTextResources::decodeCount();
        {
        ChainWindow chain;
        chain.show(body);
        Paint(&chain);
        const quint64 decoded = RichTextResources::decodeCount() - before;
        QVERIFY2(decoded >= 1 && decoded <= static_cast<quint64>(most), qPrintable(QString::number(decoded)));
        before = RichTextResources::decodeCount();
        Paint(&chain);
        chain.pane()->viewport()->repaint();
        QCOMPARE(RichTextResources::decodeCount(), before);
        const qint64 pixels = shownPixels(chain.pane()->document());
        QVERIFY(pixels > 0 && pixels <= RichTextResources::MAX_DOCUMENT_PIXELS);
        QCOMPARE(RichTextResources::decodeCount(), before);

        // The next message shown in the pane has its pictures again.
        chain.show(body);
        Paint(&chain);
        QVERIFY(RichTextResources::decodeCount() > before);
        QCOMPARE(shownPixels(chain.pane()->document()), pixels);
        }

        // The document editor's own document.
        before = RichTextResources::decodeCount();
        DocumentEditorView editor(Document(body));
        Paint(&editor);
        QVERIFY(RichTextResources::decodeCount() - before <= static_cast<quint64>(most));
        before = RichTextResources::decodeCount();
        Paint(&editor);
        QTextEdit* pane = editor.findChild<QTextEdit*>();
        QVERIFY(pane != nullptr);
        QVERIFY(shownPixels(pane->document()) <= RichTextResources::MAX_DOCUMENT_PIXELS);
        QCOMPARE(RichTextResources::decodeCount(), before);
    }

    // Decoded pictures are held within one budget for the process, at four
    // bytes a pixel, each counted once however often it is named: a picture
    // past what is left shows as the empty picture and is not decoded (its
    // size is read first). A window that closes gives back what it held,
    // the toolkit's own copies included, and the next window has it.
    void picturesAreHeldWithinTheBudget_data()
    {
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<QList<bool>>("shown");
        // A side of 0 names the picture before it again.
        QTest::newRow("one small picture") << QList<int>{64} << QList<bool>{true};
        QTest::newRow("four halves of the largest fill the budget")
            << QList<int>{2048, 2048, 2048, 2048} << QList<bool>{true, true, true, true};
        QTest::newRow("a fifth is past it")
            << QList<int>{2048, 2048, 2048, 2048, 16} << QList<bool>{true, true, true, true, false};
        QTest::newRow("the largest picture alone") << QList<int>{4096} << QList<bool>{true};
        QTest::newRow("a small one after the largest") << QList<int>{4096, 16} << QList<bool>{true, false};
        QTest::newRow("the largest named twice is held once") << QList<int>{4096, 0} << QList<bool>{true, true};
        QTest::newRow("past the budget, then one that fits")
            << QList<int>{2048, 2048, 2048, 4096, 2048} << QList<bool>{true, true, true, false, true};
    }

    void picturesAreHeldWithinTheBudget()
    {
        QFETCH(QList<int>, sides);
        QFETCH(QList<bool>, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QStringList searched = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"), searched + QStringList{folder.path()});
        const auto restore = qScopeGuard([&searched] { QDir::setSearchPaths(QStringLiteral("pictures"), searched); });
        QStringList names;
        QList<int> sizes;
        QString body = QStringLiteral("<p>Pictures</p>");
        for (int i = 0; i < sides.size(); ++i) {
            const int side = sides.at(i) != 0 ? sides.at(i) : sizes.last();
            const QString name = sides.at(i) != 0 ? QStringLiteral("square-%1.png").arg(i) : names.last();
            if (sides.at(i) != 0) {
                QImage picture(side, side, QImage::Format_RGB32);
                picture.fill(QColor(10 * i, 80, 160));
                QVERIFY(picture.save(folder.filePath(name)));
            }
            names << name;
            sizes << side;
            body += QStringLiteral("<p><img src=\"pictures:%1\" width=\"32\" height=\"32\"></p>").arg(name);
        }
        const qint64 before = RichTextResources::heldBytes();
        QCOMPARE(before, 0);
        const quint64 decodesBefore = RichTextResources::decodeCount();
        QImage kept;
        {
            ChainWindow chain;
            chain.show(body);
            Paint(&chain);
            qint64 held = 0;
            QSet<QString> distinct;
            for (int i = 0; i < names.size(); ++i) {
                const QImage picture = qvariant_cast<QImage>(
                    chain.pane()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures:") + names.at(i))));
                QCOMPARE(picture.size(), shown.at(i) ? QSize(sizes.at(i), sizes.at(i)) : QSize(1, 1));
                if (shown.at(i) && !distinct.contains(names.at(i))) {
                    distinct.insert(names.at(i));
                    held += 4LL * sizes.at(i) * sizes.at(i);
                }
                if (shown.at(i) && kept.isNull())
                    kept = picture;
            }
            QCOMPARE(RichTextResources::heldBytes() - before, held);
            QVERIFY(RichTextResources::heldBytes() <= RichTextResources::MAX_HELD_BYTES);
            QCOMPARE(RichTextResources::decodeCount() - decodesBefore, static_cast<quint64>(distinct.size()));
            // The pane's own pixmap and the toolkit's cache share the pixels.
            QVERIFY(!kept.isDetached());
        }
        QCOMPARE(RichTextResources::heldBytes(), before);
        // Nothing but this test holds the pixels any more.
        QVERIFY(kept.isDetached());
        kept = QImage();

        // What the closed window gave back shows in the next one.
        ChainWindow next;
        next.show(QStringLiteral("<p><img src=\"pictures:%1\"></p>").arg(names.last()));
        Paint(&next);
        const QImage last = qvariant_cast<QImage>(
            next.pane()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures:") + names.last())));
        QCOMPARE(last.size(), QSize(sizes.last(), sizes.last()));
        // New content gives back what the body before it held.
        next.show(QStringLiteral("<p>Words</p>"));
        QCOMPARE(RichTextResources::heldBytes(), before);
    }

    // The budget is the process's, not each window's: with one window open
    // holding three quarters of it, a second window open beside it has room
    // for one more quarter only, and has the rest once the first closes.
    void windowsOpenTogetherShareThePictureBudget()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QStringList searched = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"), searched + QStringList{folder.path()});
        const auto restore = qScopeGuard([&searched] { QDir::setSearchPaths(QStringLiteral("pictures"), searched); });
        // Each a quarter of the budget at four bytes a pixel.
        const int side = 2048;
        QCOMPARE(4LL * 4 * side * side, RichTextResources::MAX_HELD_BYTES);
        const auto body = [&folder, side](const QString& prefix, int count) {
            QString html = QStringLiteral("<p>Pictures</p>");
            for (int i = 0; i < count; ++i) {
                const QString name = QStringLiteral("%1-%2.png").arg(prefix).arg(i);
                QImage picture(side, side, QImage::Format_RGB32);
                picture.fill(QColor(20 * i, 90, 140));
                if (!picture.save(folder.filePath(name)))
                    return QString();
                html += QStringLiteral("<p><img src=\"pictures:%1\" width=\"32\" height=\"32\"></p>").arg(name);
            }
            return html;
        };
        const QString firstBody = body(QStringLiteral("first"), 3);
        const QString secondBody = body(QStringLiteral("second"), 2);
        QVERIFY(!firstBody.isEmpty() && !secondBody.isEmpty());
        const auto shownSides = [](ChainWindow& window, const QString& prefix, int count) {
            QList<int> sides;
            for (int i = 0; i < count; ++i) {
                const QImage picture = qvariant_cast<QImage>(window.pane()->document()->resource(
                    QTextDocument::ImageResource, QUrl(QStringLiteral("pictures:%1-%2.png").arg(prefix).arg(i))));
                sides << picture.width();
            }
            return sides;
        };
        QCOMPARE(RichTextResources::heldBytes(), 0);

        ChainWindow second;
        {
            ChainWindow first;
            first.show(firstBody);
            Paint(&first);
            QCOMPARE(shownSides(first, QStringLiteral("first"), 3), (QList<int>{side, side, side}));
            second.show(secondBody);
            Paint(&second);
            QCOMPARE(shownSides(second, QStringLiteral("second"), 2), (QList<int>{side, 1}));
            QCOMPARE(RichTextResources::heldBytes(), RichTextResources::MAX_HELD_BYTES);
        }
        // The first window gave its share back: the second, shown again, has
        // both of its pictures.
        second.show(secondBody);
        Paint(&second);
        QCOMPARE(shownSides(second, QStringLiteral("second"), 2), (QList<int>{side, side}));
        QCOMPARE(RichTextResources::heldBytes(), 2LL * 4 * side * side);
    }

private:
    QString path(const QString& name) const { return m_fixture.filePath(name); }

    // A drawing that shows the picture in the file it names.
    static QByteArray SvgNaming(const QString& file)
    {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                              "width=\"20\" height=\"20\"><image xlink:href=\"%1\" width=\"20\" height=\"20\"/></svg>")
            .arg(file.toHtmlEscaped())
            .toUtf8();
    }

    // A 4096 x 4096 PNG of grey with alpha from its compressed rows, told
    // apart from the others by a text chunk holding `mark`.
    static QByteArray LargestPng(const QByteArray& rows, int mark)
    {
        const auto bigEndian = [](quint32 value) {
            QByteArray out(4, '\0');
            for (int i = 0; i < 4; ++i)
                out[i] = static_cast<char>(value >> (24 - 8 * i));
            return out;
        };
        const auto chunk = [&bigEndian](const char* type, const QByteArray& data) {
            QByteArray body = QByteArray(type) + data;
            quint32 crc = 0xffffffffu;
            for (const char byte : body) {
                crc ^= static_cast<quint8>(byte);
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            }
            crc ^= 0xffffffffu;
            return bigEndian(static_cast<quint32>(data.size())) + body + bigEndian(crc);
        };
        // 4096 wide, 4096 high, 8 bits, grey with alpha.
        const QByteArray header = bigEndian(4096) + bigEndian(4096) + QByteArray("\x08\x04\x00\x00\x00", 5);
        return QByteArray("\x89PNG\r\n\x1a\n") + chunk("IHDR", header)
            + chunk("tEXt", "n" + QByteArray(1, '\0') + QByteArray::number(mark)) + chunk("IDAT", rows)
            + chunk("IEND", QByteArray());
    }

    static QString SvgPicture(const char* type, const QByteArray& bytes)
    {
        return QStringLiteral("<p>Hi</p><img src=\"data:%1;base64,%2\">")
            .arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
    }

    static QByteArray Encoded(const char* format)
    {
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    }

    static QByteArray PngBytes()
    {
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

    QTemporaryDir m_fixture;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    NoExchange m_exchanger;
    std::optional<testing_support::ScopedOverride<OffBusExchange>> m_exchangeOverride;
    testing_support::OpenWatch m_watch;
};

QTEST_MAIN(RichTextLoadingTest)
#include "richtextloading_test.moc"
