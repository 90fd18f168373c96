#ifndef QUILLON_RICHTEXT_HELPERPROCESS_H
#define QUILLON_RICHTEXT_HELPERPROCESS_H

#include <sys/types.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// A child process that the window thread starts and follows without ever
// waiting for it: it forks (no vfork, so a child held before its exec, by a
// debugger or a stop signal, holds nothing here), learns whether the exec
// succeeded from a close-on-exec pipe, feeds the child its input, keeps the
// head of its output and of its standard error, and learns of its end from a
// process descriptor, each watched by the event loop. In the child, between
// fork and exec, only system calls: its limits, its working folder and its
// environment are set there, it is killed when the thread that started it
// ends (the client's window thread, and with it the client), and it holds
// none of the client's descriptors.
class HelperProcess : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        QString program;
        QStringList arguments;
        // The whole environment of the child, "NAME=value" each.
        QStringList environment;
        // A descriptor of the folder the child runs in (not taken over).
        int workingFolder = -1;
        // CPU seconds, after which the system ends the child (0: none).
        int cpuLimitSeconds = 0;
        // Its data segment, beyond which its allocations fail (0: none).
        long long dataLimitBytes = 0;
    };

    // How much of the output and of the standard error is kept; the rest is
    // read and dropped, so that the child never blocks on a full pipe. An
    // output longer than that is no answer: a figure cut short is not read.
    static constexpr int KeptOutputBytes = 4096;
    static constexpr int KeptErrorBytes = 4096;

    explicit HelperProcess(QObject* parent = nullptr);
    // Kills and reaps a child still running.
    ~HelperProcess() override;

    // Forks and returns at once; `started` or `failedToStart`, and
    // `finished`, follow from the event loop. False when no child could be
    // made at all. The child's input stays open until it is sent.
    bool start(const Setup& setup);
    // The child's whole input, written as it reads, then ended.
    void send(const QByteArray& input);
    // Started, and neither known to have failed its exec, nor stopped, nor
    // ended.
    bool running() const;
    // Kills the child; `finished` follows once it is reaped.
    void kill();

    // The child's process id, 0 before start and after it was reaped.
    pid_t processId() const;
    // What the child wrote on its standard output; empty once it wrote more
    // than is kept.
    QByteArray output() const;
    QByteArray errorHead() const;

    // Kills every child still running in this process: the stop road calls
    // it before ending the client. Only async-signal-safe calls.
    static void killAll() noexcept;

    // For checks: the child stops itself (SIGSTOP) just before its exec.
    static void setStopBeforeExec(bool stop);

signals:
    // The program was executed.
    void started();
    // The program could not be executed (missing, not executable, ...).
    void failedToStart();
    // The child ended: `signal` is 0 when it exited with `exitCode`.
    void finished(int exitCode, int signal);

private:
    void startupNoticed();
    // Whether the child said its exec failed; reads what it said once.
    bool readStartup();
    void writeInput();
    void readOutput();
    void readError();
    void reap();
    void closeAll();

    pid_t m_pid = 0;
    int m_startupFd = -1;
    int m_inputFd = -1;
    int m_outputFd = -1;
    int m_errorFd = -1;
    int m_pidFd = -1;
    QSocketNotifier* m_startup = nullptr;
    QSocketNotifier* m_input = nullptr;
    QSocketNotifier* m_outputNotifier = nullptr;
    QSocketNotifier* m_errorNotifier = nullptr;
    QSocketNotifier* m_ended = nullptr;
    QByteArray m_pending;
    qsizetype m_written = 0;
    QByteArray m_output;
    bool m_outputCut = false;
    QByteArray m_error;
    bool m_execFailed = false;
};

#endif
