#include "helperprocess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <QFile>
#include <QSocketNotifier>

namespace {

// The children running, in a table of fixed size that a signal handler may
// read. Only the thread that starts children writes it.
constexpr int MaxListed = 64;
volatile std::sig_atomic_t Listed[MaxListed] = {};

bool StopBeforeExec = false;

void List(pid_t pid)
{
    for (volatile std::sig_atomic_t& slot : Listed) {
        if (slot == 0) {
            slot = pid;
            return;
        }
    }
    // Past the table a child still dies with the client.
}

void Unlist(pid_t pid)
{
    for (volatile std::sig_atomic_t& slot : Listed) {
        if (slot == pid)
            slot = 0;
    }
}

// Descriptors 0 to 2 are the child's standard streams: none of ours may be
// one of them, in a client started with one of them closed.
int Above2(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

bool Pipe(int ends[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    ends[0] = Above2(ends[0]);
    ends[1] = Above2(ends[1]);
    return ends[0] >= 0 && ends[1] >= 0;
}

void CloseBoth(int ends[2])
{
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            ::close(ends[i]);
        ends[i] = -1;
    }
}

void NonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

struct ChildPlan
{
    const char* program;
    char* const* argv;
    char* const* envp;
    int folder;
    int startup;
    int input;
    int output;
    int error;
    pid_t parent;
    rlim_t cpu;
    rlim_t data;
    bool stop;
};

[[noreturn]] void Fail(int startup)
{
    const int error = errno;
    (void)!::write(startup, &error, sizeof error);
    ::_exit(127);
}

// Between fork and exec: system calls only, no allocation, no lock.
[[noreturn]] void RunChild(const ChildPlan& plan)
{
    // Signals as a new process has them: the client's handlers (the stop
    // road writes to the client's own pipe) and mask are not the child's.
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        ::sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ends with the client; a client already gone has no one to answer.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        Fail(plan.startup);
    if (::getppid() != plan.parent)
        ::_exit(127);
    // At the CPU limit the system sends SIGXCPU, which ends the process, and
    // SIGKILL a second later; past the data limit its allocations fail. A
    // killed child leaves no core file.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (plan.cpu > 0) {
        const rlimit cpu{plan.cpu, plan.cpu + 1};
        if (::setrlimit(RLIMIT_CPU, &cpu) != 0)
            Fail(plan.startup);
    }
    if (plan.data > 0) {
        const rlimit data{plan.data, plan.data};
        if (::setrlimit(RLIMIT_DATA, &data) != 0)
            Fail(plan.startup);
    }
    if (::fchdir(plan.folder) != 0)
        Fail(plan.startup);
    if (::dup2(plan.input, 0) < 0 || ::dup2(plan.output, 1) < 0 || ::dup2(plan.error, 2) < 0)
        Fail(plan.startup);
    // None of the client's descriptors (its connections, its files) goes
    // past the exec.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        Fail(plan.startup);
    if (plan.stop)
        ::raise(SIGSTOP);
    ::execve(plan.program, plan.argv, plan.envp);
    Fail(plan.startup);
}

std::vector<char*> Pointers(std::vector<QByteArray>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

HelperProcess::HelperProcess(QObject* parent)
    : QObject(parent)
{
}

HelperProcess::~HelperProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        // Reaped now: a killed process ends at once, a stopped one too.
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        Unlist(m_pid);
    }
    closeAll();
}

void HelperProcess::setStopBeforeExec(bool stop)
{
    StopBeforeExec = stop;
}

void HelperProcess::killAll() noexcept
{
    for (const volatile std::sig_atomic_t& slot : Listed) {
        const pid_t pid = slot;
        if (pid > 0)
            ::kill(pid, SIGKILL);
    }
}

bool HelperProcess::start(const Setup& setup)
{
    if (m_pid != 0 || m_startupFd >= 0)
        return false;
    // Everything the child needs is made here: it allocates nothing.
    std::vector<QByteArray> arguments{QFile::encodeName(setup.program)};
    for (const QString& argument : setup.arguments)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environment;
    for (const QString& variable : setup.environment)
        environment.push_back(variable.toLocal8Bit());
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    int startup[2] = {-1, -1};
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    // The input is a socket, so that writing to a child that is gone is an
    // error and not SIGPIPE.
    bool made = Pipe(startup) && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) == 0;
    if (made) {
        in[0] = Above2(in[0]);
        in[1] = Above2(in[1]);
        made = in[0] >= 0 && in[1] >= 0 && Pipe(out) && Pipe(err);
    }
    if (!made) {
        CloseBoth(startup);
        CloseBoth(in);
        CloseBoth(out);
        CloseBoth(err);
        return false;
    }
    const ChildPlan plan{arguments.front().constData(),
                         argv.data(),
                         envp.data(),
                         setup.workingFolder,
                         startup[1],
                         in[1],
                         out[1],
                         err[1],
                         ::getpid(),
                         static_cast<rlim_t>(std::max(0, setup.cpuLimitSeconds)),
                         static_cast<rlim_t>(std::max(0LL, setup.dataLimitBytes)),
                         StopBeforeExec};
    const pid_t pid = ::fork();
    if (pid == 0)
        RunChild(plan);
    ::close(startup[1]);
    ::close(in[1]);
    ::close(out[1]);
    ::close(err[1]);
    m_startupFd = startup[0];
    m_inputFd = in[0];
    m_outputFd = out[0];
    m_errorFd = err[0];
    if (pid < 0) {
        closeAll();
        return false;
    }
    m_pid = pid;
    List(pid);
    // The end of the child, watched by the loop (a zombie has one too).
    m_pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (m_pidFd < 0) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        Unlist(pid);
        m_pid = 0;
        closeAll();
        return false;
    }
    for (const int fd : {m_startupFd, m_inputFd, m_outputFd, m_errorFd})
        NonBlocking(fd);
    m_startup = new QSocketNotifier(m_startupFd, QSocketNotifier::Read, this);
    connect(m_startup, &QSocketNotifier::activated, this, &HelperProcess::startupNoticed);
    m_outputNotifier = new QSocketNotifier(m_outputFd, QSocketNotifier::Read, this);
    connect(m_outputNotifier, &QSocketNotifier::activated, this, &HelperProcess::readOutput);
    m_errorNotifier = new QSocketNotifier(m_errorFd, QSocketNotifier::Read, this);
    connect(m_errorNotifier, &QSocketNotifier::activated, this, &HelperProcess::readError);
    m_ended = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
    connect(m_ended, &QSocketNotifier::activated, this, &HelperProcess::reap);
    return true;
}

void HelperProcess::send(const QByteArray& input)
{
    if (m_inputFd < 0 || m_input != nullptr)
        return;
    m_pending = input;
    m_written = 0;
    // What the socket takes now goes at once: the child has its request
    // before the window thread does anything else (such as starting the next
    // helper); the rest when there is room.
    writeInput();
    if (m_inputFd < 0)
        return;
    m_input = new QSocketNotifier(m_inputFd, QSocketNotifier::Write, this);
    connect(m_input, &QSocketNotifier::activated, this, &HelperProcess::writeInput);
}

bool HelperProcess::running() const
{
    if (m_pid <= 0 || m_execFailed)
        return false;
    // Stopped or ended from outside, and not yet reaped: the loop has not
    // heard of it yet.
    siginfo_t state{};
    if (::waitid(P_PID, static_cast<id_t>(m_pid), &state, WEXITED | WSTOPPED | WNOHANG | WNOWAIT) != 0)
        return false;
    return state.si_pid == 0;
}

void HelperProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

pid_t HelperProcess::processId() const
{
    return m_pid;
}

QByteArray HelperProcess::output() const
{
    return m_outputCut ? QByteArray() : m_output;
}

QByteArray HelperProcess::errorHead() const
{
    return m_error;
}

namespace {

// Stops watching `fd` and closes it; the notifier may be the sender.
void Retire(QSocketNotifier*& notifier, int& fd)
{
    if (notifier != nullptr) {
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads what `fd` has now into `kept`, up to `room` bytes in all, noting in
// `cut` whether more came; false at its end or on an error.
bool ReadInto(int fd, QByteArray& kept, int room, bool& cut)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const qsizetype taken = std::min<qsizetype>(n, std::max<qsizetype>(0, room - kept.size()));
            kept.append(buffer, taken);
            cut = cut || taken < n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && errno == EAGAIN;
    }
}

} // namespace

void HelperProcess::startupNoticed()
{
    if (readStartup())
        emit failedToStart();
    else if (m_startupFd < 0)
        emit started();
}

bool HelperProcess::readStartup()
{
    int error = 0;
    ssize_t n;
    do {
        n = ::read(m_startupFd, &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && errno == EAGAIN)
        return false;
    Retire(m_startup, m_startupFd);
    m_execFailed = n == static_cast<ssize_t>(sizeof error);
    return m_execFailed;
}

void HelperProcess::writeInput()
{
    while (m_written < m_pending.size()) {
        const ssize_t n = ::send(m_inputFd, m_pending.constData() + m_written,
                                 static_cast<std::size_t>(m_pending.size() - m_written), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        break;
    }
    // All of it, or a child that reads no more: the end of its input.
    m_pending = QByteArray();
    Retire(m_input, m_inputFd);
}

void HelperProcess::readOutput()
{
    if (!ReadInto(m_outputFd, m_output, KeptOutputBytes, m_outputCut))
        Retire(m_outputNotifier, m_outputFd);
}

void HelperProcess::readError()
{
    bool cut = false;
    if (!ReadInto(m_errorFd, m_error, KeptErrorBytes, cut))
        Retire(m_errorNotifier, m_errorFd);
}

void HelperProcess::reap()
{
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(m_pid, &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return;
    Unlist(m_pid);
    m_pid = 0;
    // What the child said before it ended.
    const bool execFailed = m_startupFd >= 0 && readStartup();
    if (m_outputFd >= 0)
        ReadInto(m_outputFd, m_output, KeptOutputBytes, m_outputCut);
    bool cut = false;
    if (m_errorFd >= 0)
        ReadInto(m_errorFd, m_error, KeptErrorBytes, cut);
    closeAll();
    // The receiver may delete this process.
    if (execFailed) {
        emit failedToStart();
        return;
    }
    if (m_execFailed)
        return;
    const int exitCode = reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const int signal = reaped > 0 && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    emit finished(exitCode, signal);
}

void HelperProcess::closeAll()
{
    Retire(m_startup, m_startupFd);
    Retire(m_input, m_inputFd);
    Retire(m_outputNotifier, m_outputFd);
    Retire(m_errorNotifier, m_errorFd);
    Retire(m_ended, m_pidFd);
}
