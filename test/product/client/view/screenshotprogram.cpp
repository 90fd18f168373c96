#include "screenshotprogram.h"

#include <cstdio>
#include <cstdlib>

#include <QColor>
#include <QCoreApplication>
#include <QTranslator>

#include "seed.h"

namespace screenshot {

namespace {

// Quitting ends nothing: the program takes its picture and returns.
class ScreenshotConsole : public ConsoleView
{
protected:
    void quitApplication() override {}
};

} // namespace

Session::Session(const Prepare& prepare) : m_catalogue(std::make_unique<QTranslator>())
{
    if (m_catalogue->load(QStringLiteral(":build/client_en.qm")))
        QCoreApplication::installTranslator(m_catalogue.get());
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
    // Seeding comes before the hook, so `prepare` gets the demo's id and can add to a world that
    // already exists. Both run before `start()`.
    const int demoId = standin::seed::Demo(m_server);
    if (prepare)
        prepare(m_server, demoId);
    m_server.start();
    m_console = std::make_unique<ScreenshotConsole>();
    QObject::connect(m_console.get(), &AbstractMainWindow::deliverRequest, &m_serverComponent,
                     &ServerComponent::receiveRequest);
    QObject::connect(&m_serverComponent, &Component::deliverReply, m_console.get(),
                     &AbstractMainWindow::receiveReply);
}

Session::~Session()
{
    // The console goes first, while the server it talks to is still running.
    m_console.reset();
    m_server.stop();
}

void Session::join(AbstractMainWindow& window)
{
    QObject::connect(&window, &AbstractMainWindow::deliverRequest, &m_serverComponent,
                     &ServerComponent::receiveRequest);
    QObject::connect(&m_serverComponent, &Component::deliverReply, &window, &AbstractMainWindow::receiveReply);
}

bool Session::logOn()
{
    if (m_catalogue->isEmpty()) {
        std::fprintf(stderr, "no catalogue\n");
        return false;
    }
    // Either failure counts: the call returning false, or the console still not reporting itself
    // logged on afterwards.
    if (!m_console->logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                          QStringLiteral("127.0.0.1"), m_server.port(),
                                          QStringLiteral("America/New_York"))
        || !m_console->isLoggedOn()) {
        std::fprintf(stderr, "the log-on failed\n");
        return false;
    }
    return true;
}

} // namespace screenshot
