// A client ended by SIGINT or SIGTERM while it exports a PDF file, with the
// spell checker in use, leaves nothing in its temporary folder. The test
// starts itself a second time with --end-while-exporting as that client: it
// handles the stop signals as the program does, and the signal comes while
// the export is printed aside.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "filechooser.h"
#include "scopedoverride.h"
#include "spellchecker.h"
#include "startup.h"
#include "stopsignals.h"
#include "textreader.h"

namespace {

// A FileChooser whose save dialog is never shown: it returns the path it was built with, so the
// export runs without anyone answering.
class OneFileChooser : public FileChooser
{
public:
    explicit OneFileChooser(const QString& answer)
        : m_answer(answer)
    {
    }
    // Parent, caption, folder and filters are ignored; every call gives the same path.
    QString chooseSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                               const QString&) const override
    {
        return m_answer;
    }

private:
    QString m_answer;
};

// Each line is flushed at once because the parent reads the output after the child is ended by a
// signal, and buffered text could be lost.
void Say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The client's side: argv[2] is the export's file, argv[3] the signal and
// argv[4] how many come at once.
int EndWhileExporting(int argc, char** argv)
{
    // Fewer than five arguments, or any failed stop-signal setup, ends the child with 2, which the
    // parent's check for exit code 1 reports.
    QApplication application(argc, argv);
    if (argc < 5 || !stopsignals::OpenPipe() || !stopsignals::Install(SIGINT) || !stopsignals::Install(SIGTERM))
        return 2;
    stopsignals::Watch(&application);
    // Any name other than "SIGINT" is taken as SIGTERM.
    const int sig = std::strcmp(argv[3], "SIGINT") == 0 ? SIGINT : SIGTERM;
    // atoi gives 0 for text that is not a number; then no signal is raised.
    const int times = std::atoi(argv[4]);

    // Loaded first, so that by the time the export runs the parent can expect only the export's
    // own file in the temporary folder.
    startup::LoadSpellChecker(QStringLiteral(":resources/resource.dic"), QStringLiteral(":resources/resource.aff"));
    Hunspell* hunspell = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance()->getSpellChecker();
    // A real check of a word proves the dictionary loaded; the parent requires "spell checked".
    Say(hunspell != nullptr && hunspell->spell(std::string("cafes")) ? "spell checked" : "spell not checked");

    TextReader reader;
    // 4000 copies of the paragraph keep printing busy long enough for the queued call to run while
    // it is still going on.
    reader.setReceivedHtml(QStringLiteral("<p>A paragraph of a long document that takes a while to print.</p>")
                               .repeated(4000));
    const OneFileChooser chooser(QString::fromLocal8Bit(argv[2]));
    // Held until the function returns, so it covers the export below.
    const testing_support::ScopedOverride<FileChooser> answering(chooser);
    // Runs in the loop that waits for the print.
    QMetaObject::invokeMethod(
        &reader,
        [sig, times] {
            // The folder is listed before the signal, showing it as it was in the middle of the
            // export.
            Say("while exporting: "
                + QDir::temp().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toUtf8());
            // The loop raises every signal from the same call, before control goes back to the
            // loop that waits for the print.
            for (int i = 0; i < times; ++i)
                std::raise(sig);
        },
        Qt::QueuedConnection);
    // In every case the signal comes before this returns; the parent checks that "export finished"
    // never appears.
    reader.exportToPdfFile(QStringLiteral("Notes"));
    Say("export finished");
    return application.exec();
}

} // namespace

// Runs in the parent: each case starts the child, lets it be signalled mid-export, and checks what
// it leaves behind.
class LeftoversTest : public QObject
{
    Q_OBJECT

private slots:
    void aSignalDuringAnExportLeavesNothingInTheTemporaryFolder()
    {
        const struct
        {
            const char* name;
            const char* sig;
            int times;
            const char* message;
        } cases[] = {
            {"SIGTERM", "SIGTERM", 1, "Quillon Client received SIGTERM signal!"},
            {"SIGINT", "SIGINT", 1, "Quillon Client received SIGINT signal!"},
            // The second ends the process in the handler itself.
            {"SIGTERM twice", "SIGTERM", 2, "Quillon Client received SIGTERM signal!"},
        };
        for (const auto& each : cases) {
            // A fresh root per case keeps files left by one case from affecting the next.
            QTemporaryDir root;
            QVERIFY(root.isValid());
            const QDir folder(root.path());
            for (const char* sub : {"tmp", "out", "runtime"})
                QVERIFY(folder.mkpath(QString::fromLatin1(sub)));
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Pointing TMPDIR at root/tmp lets the test see exactly what the child leaves there.
            environment.insert(QStringLiteral("TMPDIR"), folder.filePath(QStringLiteral("tmp")));
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
            // offscreen lets the child create a QApplication without a display.
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            QProcess client;
            client.setProcessEnvironment(environment);
            // Merged channels put the child's error messages and its Say lines in one stream, so
            // both can be searched.
            client.setProcessChannelMode(QProcess::MergedChannels);
            const QString exported = folder.filePath(QStringLiteral("out/notes.pdf"));
            client.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--end-while-exporting"), exported, QString::fromLatin1(each.sig),
                          QString::number(each.times)});
            // Two minutes bounds a child that never ends.
            QVERIFY2(client.waitForFinished(120000), each.name);
            const QByteArray output = client.readAll();
            // A normal exit with code 1 is required in all three cases, the double signal
            // included, so the child must end by exiting rather than being killed by the signal.
            QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 1,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(each.name), QString::fromUtf8(output))));
            QVERIFY2(output.contains("spell checked"), output.constData());
            // The dictionary's copies went as soon as they were read; the
            // export was still being printed when the signal came.
            const int at = output.indexOf("while exporting: ");
            QVERIFY2(at >= 0, output.constData());
            // Only the first line from the marker on counts; "while exporting: a b" would give two
            // names and fail the check below.
            const QByteArray during = output.mid(at).split('\n').front();
            const QList<QByteArray> files = during.mid(int(std::strlen("while exporting: "))).split(' ');
            // Exactly one file, the export's own; the dictionary's copies must already be gone.
            QVERIFY2(files.size() == 1 && files.front().startsWith("quillon-export-"), during.constData());
            QVERIFY2(!output.contains("export finished"), output.constData());
            QVERIFY2(output.contains(each.message), output.constData());
            // After the child ends, the temporary folder must be empty, hidden files included.
            const QStringList left =
                QDir(folder.filePath(QStringLiteral("tmp"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(each.name), left.join(' '))));
            // No unfinished PDF may be left at the chosen path either.
            QVERIFY2(!QFile::exists(exported), each.name);
        }
    }
};

int main(int argc, char** argv)
{
    // The same binary is both the test runner and the client under test; the flag is checked
    // before any QApplication is made, so each role makes only one.
    if (argc > 1 && std::strcmp(argv[1], "--end-while-exporting") == 0)
        return EndWhileExporting(argc, argv);
    QApplication application(argc, argv);
    LeftoversTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "leftovers_test.moc"
