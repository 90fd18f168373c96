// The client program from start to end, run as a process of its own in a
// private home and temporary folder.
#include <csignal>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "processbodytryroad.h"
#include "startup.h"

namespace {

constexpr int WAIT_MS = 30000;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One run of the client. Everything it writes goes to one merged output.
class ClientRun
{
public:
    explicit ClientRun(const QProcessEnvironment& extra = QProcessEnvironment())
    {
        const QDir root(m_root.path());
        for (const char* folder : {"home", "config", "data", "cache", "runtime", "tmp"})
            root.mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name.startsWith(QStringLiteral("QUILLON_")) || name == QStringLiteral("LD_PRELOAD"))
                environment.remove(name);
        }
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        environment.insert(QStringLiteral("TMPDIR"), path("tmp"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        environment.insert(extra);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setProgram(QStringLiteral(QUILLON_CLIENT_PROGRAM));
    }

    ~ClientRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(WAIT_MS);
        }
    }

    QString path(const char* folder) const
    {
        return QDir(m_root.path()).filePath(QString::fromLatin1(folder));
    }

    bool start()
    {
        m_process.start();
        return m_process.waitForStarted(WAIT_MS);
    }

    // Reads the output until the program says it runs its event loop.
    bool waitForReady()
    {
        QDeadlineTimer deadline(WAIT_MS);
        while (!m_output.contains("Quillon Client ready")) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            m_output += m_process.readAll();
        }
        return true;
    }

    bool waitForExit()
    {
        const bool finished = m_process.waitForFinished(WAIT_MS);
        m_output += m_process.readAll();
        return finished;
    }

    void sendSignal(int sig) { ::kill(static_cast<pid_t>(m_process.processId()), sig); }

    QStringList temporaryFiles() const
    {
        return QDir(path("tmp")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QByteArray output() const { return m_output; }
    QProcess& process() { return m_process; }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    QByteArray m_output;
};

TEST(ClientProcessTest, AStopSignalWhileTheLoopRunsGivesItsMessageAndExitCodeOne)
{
    struct Case
    {
        int sig;
        const char* message;
    };
    const Case cases[] = {
        {SIGTERM, "Quillon Client received SIGTERM signal!"},
        {SIGINT, "Quillon Client received SIGINT signal!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ClientRun run;
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.waitForReady()) << run.output().toStdString();
        run.sendSignal(c.sig);
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 1);
        EXPECT_TRUE(run.output().contains(c.message)) << run.output().toStdString();
    }
}

TEST(ClientProcessTest, NothingStaysInTheTemporaryFolderWhileRunningOrAfterASignal)
{
    ClientRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForReady()) << run.output().toStdString();

    // The dictionary is copied when the spell checker is built and the copies
    // go as soon as it has read them; the time-zone table's copy as soon as
    // it is read.
    EXPECT_TRUE(run.temporaryFiles().isEmpty()) << run.temporaryFiles().join(' ').toStdString();

    run.sendSignal(SIGTERM);
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.process().exitCode(), 1);
    EXPECT_TRUE(run.temporaryFiles().isEmpty()) << run.temporaryFiles().join(' ').toStdString();
}

TEST(ClientProcessTest, APlainQuitEndsWithTheLoopsCodeAndLeavesNoTemporaryFile)
{
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
    extra.insert(QStringLiteral("QUILLON_CLIENT_STARTUP_TIMING"), QStringLiteral("1"));
    ClientRun run(extra);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process().exitCode(), 0);
    const QByteArray output = run.output();
    EXPECT_TRUE(output.contains("Quillon Client ready")) << output.toStdString();
    EXPECT_TRUE(output.contains("Quillon Client start-up: ")) << output.toStdString();
    // A complete start: the catalogue, the zones and the dictionary all loaded.
    EXPECT_FALSE(output.contains("Quillon Client cannot")) << output.toStdString();
    EXPECT_FALSE(output.contains("uncaught exception")) << output.toStdString();
    // Without a system log the start says so, once.
    const int notes = output.count("the system log is not reachable at /dev/log");
    EXPECT_EQ(startup::SystemLogReachable() ? 0 : 1, notes) << output.toStdString();
    EXPECT_TRUE(run.temporaryFiles().isEmpty()) << run.temporaryFiles().join(' ').toStdString();
}

TEST(ClientProcessTest, TheSystemLogIdentityIsTheApplicationName)
{
    QTemporaryDir probeFolder;
    const QString probeFile = QDir(probeFolder.path()).filePath(QStringLiteral("openlog"));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
    extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLON_OPENLOG_PROBE));
    extra.insert(QStringLiteral("QUILLON_OPENLOG_PROBE_FILE"), probeFile);
    ClientRun run(extra);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.process().exitCode(), 0) << run.output().toStdString();
    EXPECT_EQ(ReadAll(probeFile), QByteArray("QuillonClient\n"));
}

// The clock's side of a run: a start at the end of start-up, a stop only when
// main shuts down in order; a stop signal ends the process without it.
TEST(ClientProcessTest, OnlyAnOrderlyShutdownStopsTheClock)
{
    struct Case
    {
        const char* name;
        int sig; // 0: a plain quit once running
        int exitCode;
        QByteArray clock;
    };
    const Case cases[] = {
        {"a plain quit", 0, 0, "start\nstop\n"},
        {"SIGTERM", SIGTERM, 1, "start\n"},
        {"SIGINT", SIGINT, 1, "start\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir probeFolder;
        const QString probeFile = QDir(probeFolder.path()).filePath(QStringLiteral("clock"));
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLON_CLOCK_PROBE));
        extra.insert(QStringLiteral("QUILLON_CLOCK_PROBE_FILE"), probeFile);
        if (c.sig == 0)
            extra.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
        ClientRun run(extra);
        ASSERT_TRUE(run.start());
        if (c.sig != 0) {
            ASSERT_TRUE(run.waitForReady()) << run.output().toStdString();
            run.sendSignal(c.sig);
        }
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), c.exitCode) << run.output().toStdString();
        EXPECT_EQ(ReadAll(probeFile), c.clock);
    }
}

// The style is the one start-up installs for the whole program: its standard
// icons made once, whichever dialog asks.
TEST(ClientProcessTest, TheProgramRunsWithTheStyleThatSharesItsIcons)
{
    QTemporaryDir probeFolder;
    const QString probeFile = QDir(probeFolder.path()).filePath(QStringLiteral("clock"));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLON_CLOCK_PROBE));
    extra.insert(QStringLiteral("QUILLON_CLOCK_PROBE_FILE"), probeFile);
    extra.insert(QStringLiteral("QUILLON_CLOCK_PROBE_STYLE"), QStringLiteral("1"));
    extra.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
    ClientRun run(extra);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.process().exitCode(), 0) << run.output().toStdString();
    EXPECT_EQ(ReadAll(probeFile), QByteArray("start\nstyle fusion icons shared\nstop\n"));
}

TEST(ClientProcessTest, AStopSignalDuringTheShutdownStillGivesExitCodeOne)
{
    const struct
    {
        int sig;
        const char* message;
    } cases[] = {
        {SIGTERM, "Quillon Client received SIGTERM signal!"},
        {SIGINT, "Quillon Client received SIGINT signal!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLON_CLOCK_PROBE));
        // The signal comes as the application object is deleted, after the
        // event loop has returned 0.
        extra.insert(QStringLiteral("QUILLON_CLOCK_PROBE_SIGNAL_ON_STOP"), QString::number(c.sig));
        extra.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
        ClientRun run(extra);
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.waitForExit());
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 1) << run.output().toStdString();
        EXPECT_TRUE(run.output().contains(c.message)) << run.output().toStdString();
    }
}

TEST(ClientProcessTest, AnExceptionWhileTheBusIsBuiltEndsTheStartWithExitCodeOne)
{
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLON_CLOCK_PROBE));
    // The clock's start, asked for at the end of the application component's
    // constructor, throws.
    extra.insert(QStringLiteral("QUILLON_CLOCK_PROBE_THROW"), QStringLiteral("1"));
    // Should the loop run after all, the run ends with 0 instead of hanging.
    extra.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
    ClientRun run(extra);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForExit());
    const QByteArray output = run.output();
    EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process().exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("Quillon Client uncaught exception!")) << output.toStdString();
    EXPECT_FALSE(output.contains("Quillon Client ready")) << output.toStdString();
    // main went on to its end: the dictionary copies are gone with it.
    EXPECT_TRUE(run.temporaryFiles().isEmpty()) << run.temporaryFiles().join(' ').toStdString();
}


// From here on this test process is any other process of the same user: it
// gives up CAP_SYS_PTRACE, with which the administrator reads every process,
// for itself and for the programs it starts (as root they would have it
// again at their exec, and a reader must hold every capability its target
// holds). For good: nothing after needs it.
void GiveUpReadingOtherProcesses()
{
    ::prctl(PR_CAPBSET_DROP, CAP_SYS_PTRACE, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(::syscall(SYS_capget, &header, data), 0);
    const unsigned index = CAP_TO_INDEX(CAP_SYS_PTRACE);
    const unsigned mask = CAP_TO_MASK(CAP_SYS_PTRACE);
    data[index].effective &= ~mask;
    data[index].permitted &= ~mask;
    data[index].inheritable &= ~mask;
    ASSERT_EQ(::syscall(SYS_capset, &header, data), 0);
}

// Core files allowed as far as the hard limit lets (`ulimit -c unlimited`
// where it may be): a program keeps none only by lowering it itself.
void AllowCoreFiles()
{
    rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    core.rlim_cur = core.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &core), 0);
}

// Whether this process may open the memory of `pid` to read it.
bool OpensMemoryOf(pid_t pid)
{
    const int fd = ::open(QStringLiteral("/proc/%1/mem").arg(pid).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The "Max core file size" line of a running process, as the system shows it.
QByteArray CoreLimitOf(pid_t pid)
{
    for (const QByteArray& line : ReadAll(QStringLiteral("/proc/%1/limits").arg(pid)).split('\n')) {
        if (line.startsWith("Max core file size"))
            return line.simplified();
    }
    return QByteArray();
}

// A process of the test's own, dumpable as every program is by default: what
// any process of the user may read, unless the system forbids it anyway.
class DumpableProcess
{
public:
    DumpableProcess()
        : m_pid(::fork())
    {
        if (m_pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~DumpableProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid;
};

const QByteArray NoCoreFile = "Max core file size 0 0 bytes";

// The test as another process of the user, which may read what any
// dumpable process of the user holds (a process of its own shows it can),
// and which starts its programs with core files allowed.
class AnotherProcessOfTheUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AllowCoreFiles());
        ASSERT_NO_FATAL_FAILURE(GiveUpReadingOtherProcesses());
        // Made after: a reader must hold every capability its target holds.
        m_control.emplace();
        ASSERT_GT(m_control->pid(), 0);
        if (!OpensMemoryOf(m_control->pid()))
            GTEST_SKIP() << "this system lets no process read another's memory (Yama, an LSM)";
    }

private:
    std::optional<DumpableProcess> m_control;
};

TEST_F(AnotherProcessOfTheUser, ReadsNothingOfTheRunningClient)
{
    ClientRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForReady()) << run.output().toStdString();
    const auto pid = static_cast<pid_t>(run.process().processId());
    EXPECT_FALSE(OpensMemoryOf(pid));
    EXPECT_EQ(CoreLimitOf(pid), NoCoreFile);
}

// The helper as the client starts it (its program beside the client's, its
// environment), read while it reads a body: a write of more than a pipe
// holds returns only once the helper has taken most of it.
TEST_F(AnotherProcessOfTheUser, ReadsNothingOfTheRunningBodyTryHelper)
{
    const QByteArray program
        = QFile::encodeName(QFileInfo(QStringLiteral(QUILLON_CLIENT_PROGRAM)).dir().filePath(QStringLiteral("quillon-bodytry")));
    std::vector<QByteArray> environment;
    for (const QString& variable : ProcessBodyTryRoad::environment())
        environment.push_back(variable.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};

    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ASSERT_EQ(spawned, 0) << program.constData();

    // A body of a mebibyte announced, half of it sent; a helper that ended
    // instead of reading breaks the pipe (the test ignores SIGPIPE).
    const QByteArray head = "quillon-bodytry 1\nwidth 640\nediting 0\nbudget-ratio 20\nsize 1048576\n";
    const QByteArray sent = head + QByteArray(512 * 1024, 'x');
    std::signal(SIGPIPE, SIG_IGN);
    qsizetype written = 0;
    while (written < sent.size()) {
        const ssize_t n = ::write(input[1], sent.constData() + written, static_cast<size_t>(sent.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    EXPECT_EQ(written, sent.size()) << "the helper ended before it read its body";
    EXPECT_FALSE(OpensMemoryOf(pid));
    EXPECT_EQ(CoreLimitOf(pid), NoCoreFile);
    ::close(input[1]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace
