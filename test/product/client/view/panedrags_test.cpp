// Real drags between the panes of two browsers, on a real (virtual) X
// display: the offscreen platform runs no drags. The drop rules themselves
// are droprules_test's.
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documentbrowserview.h"
#include "documentviewtesting.h"
#include "outsideprocess.h"
#include "outsideprogram.h"
#include "panetesting.h"
#include "realdrag.h"
#include "registry.h"
#include "updatefolderrequest3.pb.h"

using namespace documentviewtest;

class PaneDragsTest : public QObject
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

    // A real drag from one browser's main pane: the data is exactly the
    // stored document's bytes under one format, and the drop on a folder of
    // the other browser asks to move it there.
    void aDocumentDraggedOntoAnotherBrowsersFolderIsMovedThere()
    {
        TestBrowser from;
        TestBrowser to;
        QVERIFY(showSideBySide(from, to));
        const kvis::data::Document memo = Document(8, "Memo", 1, "about it");
        from.main()->addDocumentItem(memo);
        to.main()->addFolderItem(Folder(7, "Plans"));
        to.main()->addDocumentItem(Document(9, "Not a folder"));
        Log toLog;
        toLog.watch(to.main());
        Log fromLog;
        fromLog.watch(from.main());
        DropProbe probe;
        to.main()->viewport()->installEventFilter(&probe);

        drag(from.main(), 0, to.main(), to.main()->visualItemRect(to.main()->item(0)).center());
        QCOMPARE(toLog, QStringList{"moveDocument(8,7)"});
        QCOMPARE(probe.formats, QStringList{"kvis/proto/Document"});
        // What anyone reads under the format is the record without its body
        // (the memo does not allow copying); the pane takes it whole.
        kvis::data::Document outward = memo;
        outward.clear_document_body();
        const std::string seen = outward.SerializeAsString();
        QCOMPARE(probe.bytes, QByteArray(seen.data(), int(seen.size())));
        const std::string expected = memo.SerializeAsString();
        QCOMPARE(toLog.moved, expected);
        // The pane changes nothing by itself.
        QCOMPARE(Texts(*from.main()), QStringList{"Memo"});

        // Onto a document: refused. Onto the other browser's empty space:
        // into the folder it has open. Onto its own empty space: refused.
        toLog.clear();
        drag(from.main(), 0, to.main(), to.main()->visualItemRect(to.main()->item(1)).center());
        QCOMPARE(toLog, QStringList{});
        drag(from.main(), 0, to.main(), QPoint(10, to.main()->viewport()->height() - 10));
        QCOMPARE(toLog, QStringList{"moveDocumentHere(8)"});
        fromLog.clear();
        drag(from.main(), 0, from.main(), QPoint(10, from.main()->viewport()->height() - 10));
        QCOMPARE(fromLog.filter("move"), QStringList{});

        // The other browser's side pane takes it on a folder shortcut.
        Log sideLog;
        sideLog.watch(to.side());
        drag(from.main(), 0, to.side(), to.side()->visualItemRect(to.side()->item(0)).center());
        QCOMPARE(sideLog, QStringList{"sideMoveDocument(8,100)"});
    }

    void aFolderDroppedOnItselfIsRefused()
    {
        TestBrowser from;
        TestBrowser to;
        QVERIFY(showSideBySide(from, to));
        from.main()->addFolderItem(Folder(7, "Plans"));
        from.main()->addFolderItem(Folder(6, "Other"));
        to.side()->addFolderShortcutItem(Folder(7, "Plans"));
        Log fromLog;
        fromLog.watch(from.main());
        Log sideLog;
        sideLog.watch(to.side());
        QObject::connect(to.side(), &SidePaneListWidget::moveFolder,
                         [&sideLog](const kvis::data::Folder& f, int id) { sideLog.note("sideMoveFolder", f.folder_id(), id); });

        drag(from.main(), 0, from.main(), from.main()->visualItemRect(from.main()->item(0)).center());
        drag(from.main(), 0, to.side(), to.side()->visualItemRect(to.side()->item(2)).center());
        QCOMPARE(fromLog.filter("move"), QStringList{});
        QCOMPARE(sideLog, QStringList{});
        drag(from.main(), 0, from.main(), from.main()->visualItemRect(from.main()->item(1)).center());
        QCOMPARE(fromLog.filter("move"), QStringList{"moveFolder(7,6)"});
    }

    // A drag held over another program: it reads the body only when the
    // document allows viewing and copying, and never the passcode, and the
    // copy is audited once when that program has read it. A program of its
    // own process reads over X and answers the drop after the drag ended:
    // one that read the record and then refuses the drop has it all the same,
    // and one that never read it has nothing.
    void anotherProgramReadsTheBodyOnlyWhenTheDocumentAllowsCopying()
    {
        const struct
        {
            const char* name;
            int permissions;
            bool ownProcess;
            bool hoverAccepts;
            bool dropAccepts;
            bool readsBody;
            int audits;
            bool reads = true;
        } cases[] = {
            {"view only, taken", 0x001, false, true, true, false, 0},
            {"view and copy, taken", 0x101, false, true, true, true, 1},
            {"view and copy, refused", 0x101, false, false, false, true, 0},
            {"copy without view, taken", 0x100, false, true, true, false, 0},
            // Before any other program has read: a read another program
            // asked for during an earlier drag and that the X server hands
            // on late is served from the drag under way, which is then
            // rightly audited (the content left), in a row that counts none.
            {"own process, taken unread", 0x101, true, true, true, false, 0, false},
            {"own process, taken", 0x101, true, true, true, true, 1},
            {"own process, hover accepted, read, drop refused", 0x101, true, true, false, true, 1},
            {"own process, view only, taken", 0x001, true, true, true, false, 0},
        };
        TestBrowser from;
        from.setGeometry(0, 0, 800, 600);
        from.show();
        OutsideProgram outside;
        outside.setGeometry(820, 0, 400, 400);
        outside.show();
        QVERIFY(QTest::qWaitForWindowExposed(&from));
        QVERIFY(QTest::qWaitForWindowExposed(&outside));
        for (const auto& each : cases) {
            kvis::data::Document secret = Document(8, "Memo");
            secret.set_document_body("<p>SECRET-BODY</p>");
            secret.mutable_document_security_descriptor()->set_permissions(each.permissions);
            secret.mutable_document_security_descriptor()->set_password("PASSCODE-HASH");
            from.main()->clear();
            from.main()->addDocumentItem(secret);
            std::vector<uint> audits;
            const auto connection = QObject::connect(from.main(), &MainPaneListWidget::copyBytesToClipboard,
                                                     [&audits](const kvis::data::Document&, uint size) {
                                                         audits.push_back(size);
                                                     });
            const QPoint start = from.main()->visualItemRect(from.main()->item(0)).center();
            QByteArray read;
            if (each.ownProcess) {
                testing_support::OutsideProcess other(QRect(1240, 0, 300, 300), each.hoverAccepts, each.dropAccepts,
                                                      each.reads);
                QVERIFY2(other.isReady(), each.name);
                testing_support::RealDragOutside(from.main()->viewport(), start, other.centre());
                QVERIFY2(other.drops() == (each.dropAccepts ? "drop accepted" : "drop refused"), each.name);
                read = other.read();
            } else {
                outside.accepts = each.hoverAccepts;
                outside.read.clear();
                testing_support::RealDrag(from.main()->viewport(), start, &outside, QPoint(50, 50));
                read = outside.read;
            }
            // Another process's read is audited once it is handled, which on
            // a loaded machine may follow the drag's end: it is waited for
            // (the time-out is a hang guard only).
            if (each.ownProcess && each.audits > 0)
                QTRY_VERIFY2_WITH_TIMEOUT(!audits.empty(), each.name, 30000);
            QObject::disconnect(connection);
            QVERIFY2(read.contains("Memo") == each.reads, each.name);
            QVERIFY2(read.contains("SECRET-BODY") == each.readsBody, each.name);
            QVERIFY2(!read.contains("PASSCODE-HASH"), each.name);
            QVERIFY2(int(audits.size()) == each.audits, each.name);
            if (!audits.empty())
                QCOMPARE(audits.front(), uint(std::string("<p>SECRET-BODY</p>").size()));
        }

        // Moved into a folder of another browser, the document stays in the
        // program: taken whole, and no copy is audited.
        TestBrowser to;
        to.setGeometry(820, 420, 600, 400);
        to.show();
        QVERIFY(QTest::qWaitForWindowExposed(&to));
        to.main()->addFolderItem(Folder(7, "Plans"));
        kvis::data::Document copyable = Document(8, "Memo");
        copyable.set_document_body("<p>SECRET-BODY</p>");
        copyable.mutable_document_security_descriptor()->set_permissions(0x101);
        copyable.mutable_document_security_descriptor()->set_password("PASSCODE-HASH");
        from.main()->clear();
        from.main()->addDocumentItem(copyable);
        Log toLog;
        toLog.watch(to.main());
        int audits = 0;
        QObject::connect(from.main(), &MainPaneListWidget::copyBytesToClipboard, [&audits] { ++audits; });
        testing_support::RealDrag(from.main()->viewport(), from.main()->visualItemRect(from.main()->item(0)).center(),
                                  to.main()->viewport(), to.main()->visualItemRect(to.main()->item(0)).center());
        QCOMPARE(toLog, QStringList{"moveDocument(8,7)"});
        kvis::data::Document moved;
        QVERIFY(moved.ParseFromString(toLog.moved));
        QCOMPARE(moved.document_body(), std::string("<p>SECRET-BODY</p>"));
        QCOMPARE(moved.document_security_descriptor().password(), std::string("PASSCODE-HASH"));
        QCOMPARE(audits, 0);

        // A folder held over another program leaves its passcode behind too.
        kvis::data::Folder locked = Folder(6, "Vault");
        locked.mutable_folder_security_descriptor()->set_password("PASSCODE-HASH");
        locked.set_folder_security_descriptor_password_length(987654);
        from.main()->clear();
        from.main()->addFolderItem(locked);
        outside.accepts = true;
        outside.read.clear();
        testing_support::RealDrag(from.main()->viewport(), from.main()->visualItemRect(from.main()->item(0)).center(),
                                  &outside, QPoint(50, 50));
        QVERIFY(outside.read.contains("Vault"));
        QVERIFY(!outside.read.contains("PASSCODE-HASH"));
    }

    // The empty space of a browser moves a folder into the folder that
    // browser has open, which must not be the folder itself.
    void aFolderDroppedOnTheBrowserThatHasItOpenIsRefused()
    {
        TestBrowser from;
        DocumentBrowserView to(nullptr);
        std::vector<kvis::data::Folder> moves;
        QObject::connect(&to, &AbstractMainWindow::deliverRequest, &to,
                         [&moves](int major, int minor, const std::string& payload) {
                             kvis::data::UpdateFolderRequest update;
                             if (major == 56 && minor == -23 && update.ParseFromString(payload))
                                 moves.push_back(update.folder());
                         });
        from.setGeometry(0, 0, 800, 600);
        to.setGeometry(820, 0, 800, 600);
        from.show();
        to.show();
        QVERIFY(QTest::qWaitForWindowExposed(&from) && QTest::qWaitForWindowExposed(&to));
        from.main()->addFolderItem(Folder(7, "Plans"));
        from.main()->addFolderItem(Folder(6, "Other"));
        // The user has opened Plans in the other browser.
        to.sidePane()->addFolderShortcutItem(Folder(7, "Plans"));
        const QPoint emptySpace(10, to.mainPane()->viewport()->height() - 10);

        drag(from.main(), 0, to.mainPane(), emptySpace);
        QCOMPARE(moves.size(), size_t(0));
        drag(from.main(), 1, to.mainPane(), emptySpace);
        QCOMPARE(moves.size(), size_t(1));
        QCOMPARE(moves.at(0).folder_id(), 6);
        QCOMPARE(moves.at(0).folder_parent_id(), 7);
    }

private:
    static bool showSideBySide(TestBrowser& from, TestBrowser& to)
    {
        from.setGeometry(0, 0, 800, 600);
        to.setGeometry(820, 0, 800, 600);
        from.show();
        to.show();
        return QTest::qWaitForWindowExposed(&from) && QTest::qWaitForWindowExposed(&to);
    }

    static void drag(MainPaneListWidget* source, int row, QListWidget* target, const QPoint& at)
    {
        testing_support::RealDrag(source->viewport(), source->visualItemRect(source->item(row)).center(),
                                  target->viewport(), at);
    }
};

QTEST_MAIN(PaneDragsTest)
#include "panedrags_test.moc"
