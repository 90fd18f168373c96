// The document browser's Copy read from another program, as any program on
// the display can read the clipboard: the test starts itself a second time
// with --read-clipboard, and that process prints every format the clipboard
// offers with the bytes under it.
#include <cstring>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documentbrowserview.h"
#include "registry.h"

namespace {

int ReadClipboard(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr)
        return 1;
    QByteArray out;
    for (const QString& format : data->formats())
        out += format.toUtf8() + '=' + data->data(format) + '\n';
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

// What another program reads from the clipboard while this one serves it.
QByteArray ReadElsewhere()
{
    QProcess reader;
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-clipboard")});
    loop.exec();
    return reader.readAllStandardOutput();
}

} // namespace

class ForeignClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kvis::data::User user;
        user.set_user_id(5);
        user.set_user_folder_id(100);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    // The body only when the document allows it, and never the passcode.
    void anotherProgramReadsTheBodyOnlyWhenTheDocumentAllowsCopying()
    {
        const struct
        {
            const char* name;
            int permissions;
            bool readsBody;
        } cases[] = {
            {"view only", 0x001, false},
            {"view and copy", 0x101, true},
            {"copy without view", 0x100, false},
        };
        DocumentBrowserView browser(nullptr);
        browser.setAttribute(Qt::WA_DeleteOnClose, false);
        for (const auto& each : cases) {
            kvis::data::Document document;
            document.set_document_id(3);
            document.set_document_name("Notes");
            document.set_document_body("<p>SECRET-BODY</p>");
            document.mutable_document_security_descriptor()->set_permissions(each.permissions);
            // What only the program's own passcode check reads.
            document.mutable_document_security_descriptor()->set_password("PASSCODE-HASH");
            document.set_document_security_descriptor_password_length(987654);
            browser.copyDocument(document);
            const QByteArray read = ReadElsewhere();
            QVERIFY2(read.startsWith("kvis/proto/Document="), read.constData());
            QVERIFY2(read.contains("Notes"), each.name);
            QVERIFY2(read.contains("SECRET-BODY") == each.readsBody, each.name);
            QVERIFY2(!read.contains("PASSCODE-HASH"), each.name);
            // The length field as it stands in the record's bytes.
            kvis::data::Document length;
            length.set_document_security_descriptor_password_length(987654);
            QVERIFY2(!read.contains(QByteArray::fromStdString(length.SerializeAsString())), each.name);
        }
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--read-clipboard") == 0)
        return ReadClipboard(argc, argv);
    QApplication application(argc, argv);
    ForeignClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "foreignclipboard_test.moc"
