// The program starts against a stand-in server on this machine and ends
// cleanly, and nothing it needs from its built-in resources is missing: Qt and
// the start-up code say so on the program's output when an icon, a picture,
// the catalogue or a table cannot be read.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A safety net only: each step takes well under a second.
constexpr int WAIT_MS = 30000;

// Output lines that mean a built-in resource or the catalogue was not there.
const QStringList MISSING_RESOURCE_SIGNS = {
    QStringLiteral("Cannot open file ':"),
    QStringLiteral("QPixmap::"),
    QStringLiteral("QIcon"),
    QStringLiteral("Could not load"),
    QStringLiteral("failed to load"),
    QStringLiteral("cannot load"),
    QStringLiteral("No such file"),
    QStringLiteral("QTranslator"),
    QStringLiteral("client_en.qm"),
    QStringLiteral("catalogue"),
    QStringLiteral("qt.svg"),
};

class StandinServer
{
public:
    // With port 0, the port is not fixed here: start() reads it back from the server's
    // announcement. Merged channels let that line be read from the same stream as any error text.
    StandinServer()
    {
        m_process.setProgram(QStringLiteral(STANDIN_PROGRAM));
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"),
                                QStringLiteral("demo"), QStringLiteral("--db"), QStringLiteral(":memory:")});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }

    ~StandinServer()
    {
        // Kills rather than terminates, so a test that failed before stop() does not wait and does
        // not leave the process running. After stop() the state is NotRunning and nothing more is
        // done.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(WAIT_MS);
        }
    }

    // The port it listens on, 0 when it did not say.
    int start()
    {
        // Every line read is kept in m_output, so a failed start can be shown by output(). Returns
        // 0 when the process does not start, exits, or the deadline passes.
        m_process.start();
        if (!m_process.waitForStarted(WAIT_MS))
            return 0;
        static const QRegularExpression listening(
            QStringLiteral("^quillon-standin-server listening on 127\\.0\\.0\\.1:(\\d+)$"));
        const QDeadlineTimer deadline(WAIT_MS);
        for (;;) {
            // canReadLine is true only for a complete line, so a partly written line waits for
            // more data.
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_output << line;
                const QRegularExpressionMatch match = listening.match(line);
                if (match.hasMatch())
                    return match.captured(1).toInt();
            }
            // Waiting for the deadline's remaining time bounds the whole search by WAIT_MS, not
            // each wait. A false from waitForReadyRead, on a timeout or an exit, ends the search
            // with 0.
            if (deadline.hasExpired() || m_process.state() != QProcess::Running
                || !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                return 0;
        }
    }

    bool running() const { return m_process.state() == QProcess::Running; }

    // Asks it to stop; its exit code, -1 when it did not stop in time.
    int stop()
    {
        // A crash exit also gives -1, so 0 means the server stopped normally with code 0.
        m_process.terminate();
        if (!m_process.waitForFinished(WAIT_MS) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

    // Holds only what start() read: nothing printed after the announcement line is read.
    QString output() const { return m_output.join(QLatin1Char('\n')); }

private:
    QProcess m_process;
    QStringList m_output;
};

class ProgramStartCheck : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary root, so the client's settings and runtime files come only
    // from what the test writes there.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        for (const char* folder : {"home", "config", "runtime", "tmp"})
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
        // Qt checks the runtime folder's permissions and warns when it is not owner-only, which
        // would add a line to the client's output.
        QFile::setPermissions(path("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString path(const char* folder) const { return QDir(m_root.path()).filePath(QString::fromLatin1(folder)); }

    // The user-scope store the program reads, in the temporary home.
    void storeServer(const QString& name, int port)
    {
        // clientEnvironment points XDG_CONFIG_HOME at this config folder, so this file is the
        // client's user-scope store. sync() and the status check surface a failed write before the
        // client starts.
        QSettings settings(path("config") + QStringLiteral("/Orrelby Inc/QuillonClient.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("NetworkSettings/ServerName"), name);
        settings.setValue(QStringLiteral("NetworkSettings/ServerPort"), port);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Variables with the program's prefix and LD_PRELOAD are removed, so nothing from the
        // caller's shell changes how the client runs.
        for (const QString& name : environment.keys()) {
            if (name.startsWith(QStringLiteral("QUILLON_")) || name == QStringLiteral("LD_PRELOAD"))
                environment.remove(name);
        }
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        environment.insert(QStringLiteral("TMPDIR"), path("tmp"));
        // Offscreen rendering lets the client start without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt's messages on the output rather than in a journal.
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        // The test relies on the client quitting once started; otherwise the wait at the start of
        // the test's run would time out.
        environment.insert(QStringLiteral("QUILLON_CLIENT_QUIT_AFTER_START"), QStringLiteral("1"));
        // Key files are taken from the source tree, so the client and the server use a fixed key
        // pair.
        const QString keys = QStringLiteral(QUILLON_SOURCE_DIR "/test/server/keys/");
        environment.insert(QStringLiteral("QUILLON_CLIENT_PRIVATE_KEY_FILE"), keys + QStringLiteral("client_private.pem"));
        environment.insert(QStringLiteral("QUILLON_SERVER_PUBLIC_KEY_FILE"), keys + QStringLiteral("server_public.pem"));
        return environment;
    }

    QTemporaryDir m_root;
};

TEST_F(ProgramStartCheck, ClientStartsAgainstTheStandinWithEveryResourceInPlace)
{
    StandinServer server;
    const int port = server.start();
    // A port of 0 means the server never announced itself; its output is printed to show why.
    ASSERT_GT(port, 0) << server.output().toStdString();
    storeServer(QStringLiteral("127.0.0.1"), port);

    QProcess client;
    client.setProgram(QStringLiteral(QUILLON_CLIENT_PROGRAM));
    client.setProcessEnvironment(clientEnvironment());
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start();
    ASSERT_TRUE(client.waitForStarted(WAIT_MS)) << client.errorString().toStdString();
    // A client that does not quit is killed before its output is read, so the failure message
    // still carries what it printed.
    const bool finished = client.waitForFinished(WAIT_MS);
    if (!finished) {
        client.kill();
        client.waitForFinished(WAIT_MS);
    }
    const QString output = QString::fromUtf8(client.readAll());
    // Asserted only after the output is read, so the message can include it.
    ASSERT_TRUE(finished) << "the client did not quit once started:\n" << output.toStdString();

    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Quillon Client ready"))) << output.toStdString();

    QStringList warnings;
    // Each line is tested case-insensitively against every sign and counted once, thanks to the
    // break.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        for (const QString& sign : MISSING_RESOURCE_SIGNS) {
            if (line.contains(sign, Qt::CaseInsensitive)) {
                warnings << line;
                break;
            }
        }
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();

    // The stand-in served on and stops cleanly.
    EXPECT_TRUE(server.running());
    // Checks that the server outlived the client's connection and then stopped with exit code 0.
    EXPECT_EQ(server.stop(), 0) << server.output().toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before any test runs, and InitGoogleTest removes the gtest
    // flags from the arguments.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
