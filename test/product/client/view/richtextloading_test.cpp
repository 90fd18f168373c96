// What received rich text may load, in a document body (the document editor
// window) and a message body (the chain pane that the message browser's
// preview, the reader and the editor fill): every spelling that names a file
// outside the program, a special file or a name that leaves the picture
// directories opens nothing (the test watches the fixture's files and /dev
// with inotify), memory stays bounded, and the program's own resources and
// pictures from the picture directories still show.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documenteditorview.h"
#include "messageviewer.h"
#include "registry.h"
#include "scopedoverride.h"
#include "temporarysettings.h"
#include "textreader.h"
#include "offbusexchange.h"

namespace {

const int MY_ID = 5;

class NoExchange : public OffBusExchange
{
public:
    Reply exchange(int, int, const std::string&) const override { return Reply(); }
};

// The chain pane as the message windows place it.
class ChainWindow : public QWidget, public MessageViewer
{
public:
    ChainWindow()
    {
        m_messageChainTextReader->setParent(this);
        m_messageChainTextReader->resize(600, 400);
    }
    void show(const QString& chain) { setMessageChainText(chain); }
    TextReader* pane() const { return m_messageChainTextReader; }
};

// The files opened in the watched folders since the last call.
class OpenWatch
{
public:
    OpenWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { ::close(m_fd); }

    bool watch(const QString& folder, const QString& label)
    {
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
        if (wd < 0)
            return false;
        m_labels[wd] = label;
        return true;
    }

    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
                const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
                const QString entry = m_labels.value(event->wd) + QLatin1Char('/') + name;
                // The toolkit opens /dev/null and /dev/urandom itself now and then.
                const bool device = m_labels.value(event->wd) == QLatin1String("dev");
                if (!names.contains(entry) && (!device || name == QLatin1String("zero")))
                    names << entry;
                i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
    QMap<int, QString> m_labels;
};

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

private:
    QString path(const QString& name) const { return m_fixture.filePath(name); }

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
    OpenWatch m_watch;
};

QTEST_MAIN(RichTextLoadingTest)
#include "richtextloading_test.moc"
