// Another program on the display, in a process of its own: a window that
// answers a drag while it hovers and the drop itself each as it is told, and
// writes to its standard output what it could read of the data.
//
//   quillon_outside_target X Y WIDTH HEIGHT HOVER DROP [blind]
//
// HOVER and DROP are "accept" or "refuse"; a blind target answers without
// ever reading the data. It writes "ready" once its window
// is shown, "read <base64>" for each reading and "drop accepted" or "drop
// refused" at a drop; it ends when its standard input closes.
#include <cstdio>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include "outsidereading.h"

namespace {

void Say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Target : public QWidget
{
public:
    Target(bool hoverAccepts, bool dropAccepts, bool reads)
        : m_hoverAccepts(hoverAccepts),
          m_dropAccepts(dropAccepts),
          m_reads(reads)
    {
        setAcceptDrops(true);
        setWindowFlags(Qt::FramelessWindowHint);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // A program may read the data as soon as the drag enters it.
        read(*event->mimeData());
        answer(event, m_hoverAccepts);
    }
    void dragMoveEvent(QDragMoveEvent* event) override { answer(event, m_hoverAccepts); }
    void dropEvent(QDropEvent* event) override
    {
        read(*event->mimeData());
        answer(event, m_dropAccepts);
        Say(m_dropAccepts ? "drop accepted" : "drop refused");
    }

private:
    void read(const QMimeData& data) const
    {
        if (m_reads)
            Say("read " + testing_support::OutsideReading(data).toBase64());
    }
    static void answer(QDropEvent* event, bool accepts)
    {
        if (accepts)
            event->acceptProposedAction();
        else
            event->ignore();
    }

    bool m_hoverAccepts;
    bool m_dropAccepts;
    bool m_reads;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 7 && !(arguments.size() == 8 && arguments[7] == QLatin1String("blind")))
        return 2;
    Target target(arguments[5] == QLatin1String("accept"), arguments[6] == QLatin1String("accept"),
                  arguments.size() == 7);
    target.setGeometry(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt());
    target.show();
    if (!QTest::qWaitForWindowExposed(&target))
        return 1;
    Say("ready");
    // The test ends this program by closing its input.
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&input] {
        char byte = 0;
        if (std::fread(&byte, 1, 1, stdin) != 1) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return application.exec();
}
