// Body HTML from another user, bounded and laid out and painted as a pane
// does: no file outside the allowed set is opened (inotify watches a fixture
// folder with a picture and a FIFO beside the picture folder, the picture
// folder's FIFO and /dev), every name that is not the program's own resource,
// a plain picture name or a small data URL resolves to the empty picture,
// and no table is nested deeper than the bound in what the toolkit builds.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "fuzzinput.h"
#include "htmlbounds.h"
#include "richtextresources.h"
#include "textdocument.h"

namespace {

// The fixture folder, made at start and the working folder from then on: the
// corpus names its files relative to it, or absolutely as /proc/self/cwd/...
std::string& Fixture()
{
    static std::string folder;
    return folder;
}

struct Watch
{
    int fd = -1;
    int fixture = -1, pictures = -1, dev = -1;
    std::set<std::string> devicesAtStart;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

// Names opened since the last call, as "fixture/x", "pictures/x", "dev/x".
std::set<std::string> Opened()
{
    Watch& watch = TheWatch();
    std::set<std::string> names;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(watch.fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
            const std::string name = event->len > 0 ? event->name : "";
            const char* folder = event->wd == watch.fixture ? "fixture/" : event->wd == watch.pictures ? "pictures/" : "dev/";
            names.insert(folder + name);
            i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}

// Records every name the document asks for, and what it got.
class RecordingDocument : public TextDocument
{
public:
    std::set<std::string> refused;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QVariant value = TextDocument::loadResource(type, name);
        const QImage image = qvariant_cast<QImage>(value);
        if (!Allowed(name) && !(image.size() == QSize(1, 1) && image.pixel(0, 0) == 0))
            refused.insert(name.toString().toStdString());
        if (value.isNull())
            refused.insert("null for " + name.toString().toStdString());
        return value;
    }

private:
    static bool Allowed(const QUrl& name)
    {
        const QString text = name.toString();
        if (name.scheme() == QLatin1String("pictures"))
            return !name.path().contains(QLatin1Char('/')) && !name.path().contains(QLatin1String(".."));
        if (name.scheme() == QLatin1String("data"))
            return text.size() <= RichTextResources::MAX_DATA_URL_LENGTH + 5;
        return name.scheme() == QLatin1String("qrc") || (name.scheme().isEmpty() && text.startsWith(QLatin1Char(':')));
    }
};

int TableDepth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, TableDepth(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

void Show(const QString& html, RecordingDocument& document)
{
    document.setHtml(HtmlBounds::apply(html));
    document.setTextWidth(320);
    document.documentLayout()->documentSize();
    QImage canvas(320, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter, QRectF(0, 0, 320, 240));
}

void MakeFixture()
{
    char folder[] = "/tmp/quillon-richtext-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        fuzz::Fail("cannot make the fixture folder");
    Fixture() = folder;
    const QString fixture = QFile::decodeName(folder);
    QDir().mkpath(fixture + QStringLiteral("/pictures"));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(fixture + QStringLiteral("/bait.png"));
    picture.save(fixture + QStringLiteral("/pictures/plan.png"));
    ::mkfifo((Fixture() + "/bait.fifo").c_str(), 0600);
    ::mkfifo((Fixture() + "/pictures/fifo.png").c_str(), 0600);
    QDir::setSearchPaths(QStringLiteral("pictures"), {fixture + QStringLiteral("/pictures")});
    if (!QDir::setCurrent(fixture))
        fuzz::Fail("cannot enter the fixture folder");

    Watch& watch = TheWatch();
    watch.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    watch.fixture = inotify_add_watch(watch.fd, Fixture().c_str(), IN_OPEN | IN_ACCESS);
    watch.pictures = inotify_add_watch(watch.fd, (Fixture() + "/pictures").c_str(), IN_OPEN | IN_ACCESS);
    watch.dev = inotify_add_watch(watch.fd, "/dev", IN_OPEN | IN_ACCESS);
    if (watch.fd < 0 || watch.fixture < 0 || watch.pictures < 0)
        fuzz::Fail("cannot watch the fixture folder");
    // What the toolkit itself opens in /dev on its first layout and paint.
    RecordingDocument warmUp;
    Show(QStringLiteral("<p>warm <b>up</b></p><table><tr><td>x</td></tr></table>"), warmUp);
    watch.devicesAtStart = Opened();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "richtext_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    MakeFixture();
    // Left behind only when the process is killed.
    std::atexit([] { QDir(QFile::decodeName(Fixture().c_str())).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RecordingDocument document;
    Show(html, document);
    for (const std::string& name : Opened()) {
        // The toolkit and the fuzzing engine open /dev/null and /dev/urandom
        // now and then; no other code opens these.
        const bool device = name.compare(0, 4, "dev/") == 0;
        if (name == "pictures/plan.png" || TheWatch().devicesAtStart.count(name) > 0
            || (device && name != "dev/zero" && name != "dev/full"))
            continue;
        std::fprintf(stderr, "opened %s\n", name.c_str());
        fuzz::Fail("no file outside the allowed set is opened");
    }
    for (const std::string& name : document.refused)
        std::fprintf(stderr, "resolved %s\n", name.c_str());
    fuzz::Require(document.refused.empty(), "a name outside the allowed set resolves to the empty picture");
    fuzz::Require(TableDepth(document.rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH,
                  "no table is nested deeper than the bound");
    fuzz::Require(HtmlBounds::cheapPathAgrees(html), "the pre-scan passes nothing that the full bounds would change");
    // The toolkit trims its font caches from its event loop.
    QCoreApplication::processEvents();
    return 0;
}
