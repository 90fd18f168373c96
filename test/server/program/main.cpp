// quillon-standin-server: the stand-in server as a program, for trying the
// client by hand and for end-to-end tests that want a separate process.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "clientsettings.h"
#include "seed.h"
#include "standinserver.h"

namespace {

int Usage(const char* program)
{
    std::cerr << "usage: " << program << " [--port N] [--db FILE] [--seed demo] [--client-settings]\n"
              << "  --port N     listen on 127.0.0.1:N (0 or absent: a free port, printed at start)\n"
              << "  --db FILE    keep the records in FILE (default: in memory)\n"
              << "  --seed demo  add the account demo / demo with dictionary words, folders, documents,\n"
              << "               colleagues, groups and a user group\n"
              << "  --client-settings  once listening, store 127.0.0.1 and the port as the server in the\n"
              << "               client's network settings, unless the client has a server stored\n";
    // Every bad or unknown argument ends the program with exit code 2 after this text.
    return 2;
}

bool ParsePort(const std::string& text, unsigned short& port)
{
    try {
        std::size_t used = 0;
        // stol throws on text with no leading number (including an empty string) and on values
        // beyond long. Those cases reach the catch and return false.
        const long value = std::stol(text, &used);
        // A partial parse is rejected: "80x" stops at 2 of 3 characters. A negative value or one
        // above 65535 is also out, while 0 passes and asks for a free port.
        if (used != text.size() || value < 0 || value > 65535)
            return false;
        port = static_cast<unsigned short>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    standin::StandinOptions options;
    bool seedDemo = false;
    bool clientSettings = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A value option matches only when another argument follows. "--port" as the last argument
        // falls to the else branch and prints the usage.
        const bool hasValue = i + 1 < argc;
        if (argument == "--port" && hasValue) {
            if (!ParsePort(argv[++i], options.port))
                return Usage(argv[0]);
        } else if (argument == "--db" && hasValue) {
            options.databasePath = argv[++i];
        } else if (argument == "--seed" && hasValue) {
            if (std::string(argv[++i]) != "demo")
                return Usage(argv[0]);
            seedDemo = true;
        } else if (argument == "--client-settings") {
            clientSettings = true;
        } else {
            return Usage(argv[0]);
        }
    }

    // Block the stop signals before the server thread exists, so that only
    // sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so the server thread never takes these signals and sigwait is
    // their only receiver.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a socket the client closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Started by a test or a script, it stops with whoever started it, even
    // when that one dies without stopping it.
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl ran, the process was already reparented and the death signal
    // will never arrive. The changed parent id detects this, and the program exits at once.
    if (::getppid() != parent)
        return 0;

    try {
        standin::StandinServer server(options);
        if (seedDemo)
            standin::seed::Demo(server);
        server.start();
        std::cout << "quillon-standin-server listening on 127.0.0.1:" << server.port() << std::endl;
        if (clientSettings) {
            switch (standin::OfferClientSettings(server.port())) {
            case standin::ClientSettingsOffer::Stored:
                std::cout << "quillon-standin-server stored itself as the client's server" << std::endl;
                break;
            case standin::ClientSettingsOffer::AlreadyThisServer:
                std::cout << "quillon-standin-server is already the client's stored server" << std::endl;
                break;
            case standin::ClientSettingsOffer::LeftAnotherServer:
                std::cout << "quillon-standin-server left the client's stored server as it is" << std::endl;
                break;
            }
        }
        int received = 0;
        // This blocks until SIGINT or SIGTERM arrives, then the server is stopped in order.
        sigwait(&stopSignals, &received);
        server.stop();
        std::cout << "quillon-standin-server stopped" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "quillon-standin-server: " << error.what() << std::endl;
        // Failures while creating, seeding or starting the server end with exit code 1.
        return 1;
    }
    return 0;
}
