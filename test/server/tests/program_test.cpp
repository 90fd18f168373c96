#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "authenticateuserreply3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "pemkeys.h"
#include "wireclient.h"

namespace {

// The program in a child process, its standard output on a pipe.
class Program
{
public:
    // Takes the arguments by value so the child can hand execv pointers into these strings;
    // program is static so &program[0] stays valid too. When pipe fails, m_pid and m_out stay -1,
    // so port() finds no line and the destructor does nothing.
    explicit Program(std::vector<std::string> arguments)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        // In the child, stdout becomes the pipe's write end and stderr goes to /dev/null. Both
        // pipe ends are then closed so that only stdout holds the write end. Exit code 127 means
        // execv itself failed.
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                ::dup2(quiet, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            static std::string program = STANDIN_PROGRAM;
            argv.push_back(&program[0]);
            for (auto& argument : arguments)
                argv.push_back(&argument[0]);
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent closed its copy of the write end just above, so once the child's stdout
        // closes, read returns 0 and line() returns at once instead of waiting for the poll
        // timeout.
        m_out = out[0];
    }

    // A child that finish() did not reap is killed and reaped here, so a failed assertion leaves
    // no server running.
    ~Program()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }

    // The next line of output; empty when the program ended first.
    std::string line()
    {
        std::string text;
        char c = 0;
        // Reads one byte at a time so nothing past the newline is consumed and the next call
        // starts at the next line. It returns what it has on a newline, at end of output, on a
        // read error, or after 20 seconds without data, so an empty result covers both an ended
        // program and an empty line.
        for (;;) {
            pollfd pfd{m_out, POLLIN, 0};
            // A safety net only: the program prints as soon as it listens.
            if (::poll(&pfd, 1, 20000) <= 0 || ::read(m_out, &c, 1) != 1 || c == '\n')
                return text;
            text.push_back(c);
        }
    }

    unsigned short port()
    {
        // Only one line is read. If it does not start with the listening prefix, 0 is returned,
        // which the tests treat as failure. For a line ending in ":40123", stoi on the rest gives
        // 40123.
        const std::string text = line();
        const std::string prefix = "quillon-standin-server listening on 127.0.0.1:";
        if (text.compare(0, prefix.size(), prefix) != 0)
            return 0;
        return static_cast<unsigned short>(std::stoi(text.substr(prefix.size())));
    }

    // Sends `signal` (0: none) and returns the exit code, or -1 after a signal.
    int finish(int signal)
    {
        if (signal != 0)
            ::kill(m_pid, signal);
        int status = 0;
        // waitpid is retried only when a signal interrupted it; any other failure leaves status 0,
        // which reads as exit code 0.
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Marks the child as reaped so the destructor does not send SIGKILL to a pid that may
        // already be reused.
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // -1 while no child was started; 0 only inside the child, which never returns from the
    // constructor.
    pid_t m_pid = -1;
    // Read end of the child's stdout pipe, owned and closed by this object.
    int m_out = -1;
    bool m_reaped = false;
};

// Sixteen bytes, the key that DemoWords seals the log-on request under and opens its reply with,
// like StandinFixture::ZeroKey.
const std::string ZeroKey(16, '\0');

// Logs demo / demo on and returns the session's dictionary words.
std::vector<std::string> DemoWords(unsigned short port)
{
    // The user name and password are RSA-sealed with the server's public key; the request carries
    // NullId because no session exists yet.
    const std::string logonPayload = wireclient::LogonPayload("demo", "demo", standin::pem::ServerPublicKey());
    const auto logon = wireclient::Decode(wireclient::Exchange(
        port, wireclient::Encode(wireclient::Request(3, 1, wireclient::NullId, logonPayload, ZeroKey))));
    EXPECT_EQ(logon.majorErcode(), 0);
    // On a failed open, an empty word list is returned, and the caller's size check then fails.
    const auto plain = wireclient::GcmOpen(ZeroKey, logon.ivec, logon.code, logon.atag);
    if (!plain)
        return {};
    auto items = wireclient::DecryptLogonItems(*plain, standin::pem::ClientPrivateKey());
    std::string key;
    const std::string& text = items["encryption_key"];
    // Hex pairs are read from the third character on; for "ab0A1B" the key is the bytes 0x0A,
    // 0x1B, and a trailing odd character is dropped.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        key.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));

    kvis::data::SelectDictionaryRequest select;
    // A missing item reads as an empty string here, so stoi throws and the test fails rather than
    // sending a request with a bogus id.
    select.set_dictionary_user_id(std::stoi(items["user_id"]));
    const auto reply = wireclient::Decode(wireclient::Exchange(
        port, wireclient::Encode(wireclient::Request(35, 1, std::stoi(items["session_id"]),
                                                     select.SerializeAsString(), key))));
    EXPECT_EQ(reply.majorErcode(), 0);
    // The dictionary reply is sealed under the session key just derived, not under ZeroKey.
    const auto words = wireclient::GcmOpen(key, reply.ivec, reply.code, reply.atag);
    kvis::data::SelectDictionaryReply dictionary;
    if (!words || !dictionary.ParseFromString(*words))
        return {};
    std::vector<std::string> result;
    for (const auto& entry : dictionary.dictionary())
        result.push_back(entry.dictionary_word());
    return result;
}

TEST(StandinProgramTest, SeededDemoAccountLogsOnAndTerminationStopsCleanly)
{
    // Port 0 lets the server take any free port; port() then reads the one it chose from the first
    // line.
    Program program({"--port", "0", "--seed", "demo"});
    const unsigned short port = program.port();
    ASSERT_NE(port, 0);
    // Three is the number of words the test expects the demo seed to give the account.
    EXPECT_EQ(DemoWords(port).size(), 3u);
    // SIGTERM must end the program with exit code 0, not by the signal.
    EXPECT_EQ(program.finish(SIGTERM), 0);
}

TEST(StandinProgramTest, DatabaseFileKeepsTheAccountAcrossRuns)
{
    char folder[] = "/tmp/standin-program-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so folder then names the created directory.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string database = std::string(folder) + "/records.db";
    {
        Program first({"--db", database, "--seed", "demo"});
        ASSERT_NE(first.port(), 0);
        // SIGINT must also give exit code 0.
        EXPECT_EQ(first.finish(SIGINT), 0);
    }
    {
        Program second({"--db", database, "--seed", "demo"}); // seeding twice adds nothing
        const unsigned short port = second.port();
        ASSERT_NE(port, 0);
        // Three words again shows that the second seeding neither failed on the existing account
        // nor added words.
        EXPECT_EQ(DemoWords(port).size(), 3u);
        EXPECT_EQ(second.finish(SIGTERM), 0);
    }
    // The directory can only be removed once the database file is gone.
    std::remove(database.c_str());
    ::rmdir(folder);
}

TEST(StandinProgramTest, StopsByItselfWhenWhoeverStartedItDies)
{
    // out carries the program's stdout; pids carries the program's pid from the starter back to
    // the test.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    int pids[2];
    ASSERT_EQ(::pipe(pids), 0);
    std::string program = STANDIN_PROGRAM;
    std::string portOption = "--port";
    std::string anyPort = "0";
    // argv points into strings of this process; the forked children see the same memory, so the
    // pointers stay valid there.
    char* argv[] = {&program[0], &portOption[0], &anyPort[0], nullptr};
    // A starter process starts the program, waits until it listens and dies
    // without stopping it.
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    // The starter reports the grandchild's pid, then reads the shared pipe byte by byte up to the
    // first newline. That consumes the listening line, so the test later sees only what follows
    // it.
    if (starter == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                ::dup2(quiet, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::close(pids[0]);
            ::close(pids[1]);
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::close(out[1]);
        ::write(pids[1], &child, sizeof child);
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') {
        }
        ::_exit(c == '\n' ? 0 : 1);
    }
    ::close(out[1]);
    ::close(pids[1]);
    pid_t orphan = -1;
    // The pid is only needed to kill the program when it does not stop.
    const bool orphanKnown = ::read(pids[0], &orphan, sizeof orphan) == sizeof orphan;
    ::close(pids[0]);
    int status = 0;
    while (::waitpid(starter, &status, 0) < 0 && errno == EINTR) {
    }
    // Only after the starter has exited is the program orphaned, so the reading below begins after
    // the parent is gone.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program never listened";

    // The orphaned program says it stopped and closes its output.
    std::string rest;
    char buffer[256];
    // Reads until the program closes its stdout, a read fails, or 20 seconds pass without data.
    for (;;) {
        pollfd pfd{out[0], POLLIN, 0};
        // A safety net only: the program stops as soon as its starter is gone.
        if (::poll(&pfd, 1, 20000) <= 0)
            break;
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        rest.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    // The listening line was consumed by the starter, so exactly the stop line is expected.
    EXPECT_EQ(rest, "quillon-standin-server stopped\n");
    // Leave nothing running when it did not stop.
    if (rest.empty() && orphanKnown && orphan > 0)
        ::kill(orphan, SIGKILL);
}

TEST(StandinProgramTest, ServerThatCannotServeSaysSoAndExits)
{
    char folder[] = "/tmp/standin-program-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string database = std::string(folder) + "/records.db";
    {
        // Seeds a real database file first so the read-only case opens an existing database.
        Program seeding({"--db", database, "--seed", "demo"});
        ASSERT_NE(seeding.port(), 0);
        EXPECT_EQ(seeding.finish(SIGTERM), 0);
    }
    const std::string notes = std::string(folder) + "/notes.txt";
    // A text file that exists but holds no database, for the last case.
    if (FILE* file = std::fopen(notes.c_str(), "w")) {
        std::fputs("These are notes, not records; nothing here is a database page.\n", file);
        std::fclose(file);
    }
    // A port that another socket listens on.
    const int taken = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(taken, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    // Binding to port 0 lets the kernel choose; getsockname reads the chosen port back into
    // address.
    ASSERT_EQ(::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &size), 0);

    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"a port in use", {"--port", std::to_string(ntohs(address.sin_port))}},
        {"a database that cannot be written", {"--db", "file:" + database + "?mode=ro", "--seed", "demo"}},
        {"a database in a missing folder", {"--db", std::string(folder) + "/missing/records.db"}},
        {"a file that is no database", {"--db", notes}},
    };
    for (const auto& [what, arguments] : cases) {
        SCOPED_TRACE(what);
        Program program(arguments);
        // A program that cannot serve must print no listening line at all and then exit with code
        // 1.
        const std::string first = program.line();
        EXPECT_EQ(first, "");
        // A program that did start is stopped rather than waited for.
        EXPECT_EQ(program.finish(first.empty() ? 0 : SIGTERM), 1);
    }
    ::close(taken);
    std::remove(notes.c_str());
    std::remove(database.c_str());
    ::rmdir(folder);
}

TEST(StandinProgramTest, BadArgumentsAreRefused)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "65536"}, {"--port", "x"}, {"--seed", "everyone"}, {"--db"}, {"--verbose"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[0]);
        Program program(arguments);
        // finish(0) sends no signal, so each case must make the program exit by itself, with code
        // 2.
        EXPECT_EQ(program.finish(0), 2);
    }
}

} // namespace
