#ifndef QUILLON_TEST_SCREENSHOTPROGRAM_H
#define QUILLON_TEST_SCREENSHOTPROGRAM_H

#include <functional>
#include <memory>

#include <QString>

#include "consoleview.h"
#include "servercomponent.h"
#include "standinserver.h"
#include "temporarysettings.h"

class QTranslator;

// What the screenshot programs share besides their main function
// (screenshotmain.h) and their picture check (picturecheck.h): a console
// logged on to a seeded stand-in server as the demo user.
namespace screenshot {

// The console of a picture: English texts, no key files from the
// environment, the demo world on a stand-in server (`prepare` adds to it
// before the server starts), the console on the bus and the demo logged on.
class Session
{
public:
    using Prepare = std::function<void(standin::StandinServer& server, int demoId)>;

    explicit Session(const Prepare& prepare = Prepare());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False, with a line on stderr, when the catalogue is missing or the log-on failed.
    bool logOn();
    ConsoleView& console() { return *m_console; }
    // Puts another window of the program on the bus, beside the console.
    void join(AbstractMainWindow& window);
    standin::StandinServer& server() { return m_server; }

private:
    testing_support::TemporarySettings m_settings;
    std::unique_ptr<QTranslator> m_catalogue;
    standin::StandinServer m_server;
    std::unique_ptr<ConsoleView> m_console;
    ServerComponent m_serverComponent;
};

} // namespace screenshot

#endif
