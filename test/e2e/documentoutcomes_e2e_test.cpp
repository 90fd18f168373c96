// The document browser against a stand-in server that misbehaves on one
// exchange: each change and listing under no answer, an unreadable answer and
// a refusal. The window must say what became of it, show what the server
// holds afterwards, and keep what the user typed.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>

#include "addurldialog.h"
#include "buscodes.h"
#include "createdocumentdialog.h"
#include "createfolderdialog.h"
#include "datarole.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "documentkeysview.h"
#include "e2eclient.h"
#include "failurenotice.h"
#include "messagedispatcher.h"
#include "outofdatebar.h"
#include "messagechannel.h"
#include "modaldriver.h"
#include "recordtables.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "temporarysettings.h"
#include "urldockwidget.h"

using testing_support::ModalDriver;
namespace op = common::op;

namespace {

// Short enough that a silent server costs the table little, long enough
// that a sound answer on a loaded machine (sanitizers, two cores) is never
// taken for silence.

const QString UNKNOWN = QStringLiteral("The server's answer could not be read; the change may have been made.");
const QString STALE = QStringLiteral("The listing could not be read again from the server; it may be out of date.");
// After a time-out the rest of the operation sends nothing: the listing was
// not read again.
const QString NOT_READ_AGAIN =
    QStringLiteral("The server did not answer, so the listing was not read again; it may be out of date.");
const QString LISTING_FAILED =
    QStringLiteral("The listing could not be read from the server; what is shown may be incomplete.");
const QString MADE = QStringLiteral("The server's answer could not be read, but the change was made.");

// RefusedEmpty: the server's own refusal, an error pair and no payload.
enum class Fault {
    None,
    NeverAnswer,
    WrongTag,
    CutInsideCode,
    Refused,
    SilentServer,
    Unreadable,
    Announce256MiB,
    RefusedEmpty
};

// What the window says of its listing after a change under `onChange`:
// after a time-out the re-read is not sent.
QString Behind(Fault onChange)
{
    return onChange == Fault::NeverAnswer || onChange == Fault::SilentServer ? NOT_READ_AGAIN : STALE;
}

standin::FaultSwitches Switches(Fault fault, int majorOpcode)
{
    standin::FaultSwitches faults;
    faults.onlyForMajor = majorOpcode;
    switch (fault) {
    case Fault::None:
        faults.onlyForMajor = 0;
        break;
    case Fault::NeverAnswer:
        faults.neverAnswer = true;
        break;
    case Fault::WrongTag:
        faults.wrongTag = true;
        break;
    case Fault::CutInsideCode:
        faults.closeInsideCode = true;
        break;
    case Fault::Refused:
        faults.onlyForMajor = 0;
        faults.refuseNextChangeOf = majorOpcode;
        break;
    case Fault::SilentServer:
        faults.onlyForMajor = 0;
        faults.neverAnswer = true;
        break;
    case Fault::Unreadable:
        faults.unreadablePayload = true;
        break;
    case Fault::Announce256MiB:
        faults.announcedCodeLength = standin::FaultSwitches::CapCodeLength;
        break;
    case Fault::RefusedEmpty:
        faults = standin::FaultSwitches::Arm(standin::ReplyFault::RefusedEmpty, majorOpcode);
        break;
    }
    return faults;
}

// A fault on the change, and another on the first listing reply after it
// (the re-read of the folder), for that reply only.
void ArmChangeThenReread(standin::StandinServer& server, Fault onChange, int changeMajor, Fault onReread,
                         int rereadMajor)
{
    standin::FaultSwitches change = Switches(onChange, changeMajor);
    if (onChange == Fault::None) {
        // Waits for the change, then spoils its re-read.
        standin::FaultSwitches reread = Switches(onReread, rereadMajor);
        reread.forNextReplies = 1;
        reread.afterChangeOf = changeMajor;
        server.setFaults(reread);
        return;
    }
    change.forNextReplies = 1;
    server.setFaults(change);
    standin::FaultSwitches reread = Switches(onReread, rereadMajor);
    reread.forNextReplies = 1;
    server.queueFaults(reread);
}

// Fills a create dialog's name and description and presses OK.
template <class Dialog>
ModalDriver::Answer Create(const QString& name, const QString& description)
{
    return [name, description](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        const auto edits = dialog->template findChildren<QLineEdit*>();
        Type(edits.at(0), name);
        Type(edits.at(1), description);
        dialog->accept();
    };
}

// Reads what an opened-again create dialog holds, and cancels it.
template <class Dialog>
ModalDriver::Answer ReadAndCancel(QStringList& texts)
{
    return [&texts](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        for (QLineEdit* edit : dialog->template findChildren<QLineEdit*>())
            texts << edit->text();
        dialog->reject();
    };
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class DocumentOutcomesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        m_timeouts.emplace();
        QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-06-15 10:00:00");
        m_zone = std::make_unique<testing_support::ScopedTimeZone>("Europe/Paris");
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(m_client->console);
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port()));
        m_browser = e2e::OpenBrowser(m_client->console);
        e2e::Click(m_browser->sidePane(), QStringLiteral("Home Folder"));
        QCOMPARE(e2e::Texts(m_browser->mainPane()), (QStringList{"Letters", "Reports", "Welcome", "Read me"}));
    }

    void cleanup()
    {
        for (DocumentEditorView* editor : e2e::Windows<DocumentEditorView>())
            delete editor;
        delete m_browser.data();
        m_client.reset();
        m_settings.reset();
        m_zone.reset();
        m_clock.reset();
    }

    void aChangeSaysWhatBecameOfItAndShowsWhatTheServerHolds_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("made");

        const QString unknown = UNKNOWN;
        // No answer: the stand-in never ran the change. An unreadable answer:
        // it did. Either way the window cannot tell and reads the folder again.
        const struct
        {
            const char* operation;
            const char* refusal;
        } operations[] = {
            {"new folder", "The server did not create the folder 'Drafts'."},
            {"new document", "The server did not create the document 'Plan'."},
            {"rename folder", "The server did not change the folder."},
            {"rename document", "The server did not change the document."},
            {"redescribe document", "The server did not change the document."},
            {"move document", "The server did not change the document."},
            {"delete document", "The document 'Welcome' could not be deleted."},
        };
        for (const auto& row : operations) {
            const QString name = QString::fromLatin1(row.operation);
            QTest::addRow("%s / sound", row.operation) << name << Fault::None << QString() << true;
            // After the time-out the re-read of the same operation fails at once.
            QTest::addRow("%s / no answer", row.operation)
                << name << Fault::NeverAnswer << unknown + QLatin1Char(' ') + NOT_READ_AGAIN << false;
            // The folder read again shows the change made, and the notice says
            // so; a description is not in the listing, so that one stays open.
            const QString proven = name == QLatin1String("redescribe document") ? unknown : MADE;
            QTest::addRow("%s / wrong tag", row.operation) << name << Fault::WrongTag << proven << true;
            QTest::addRow("%s / (0, 0), unreadable", row.operation) << name << Fault::Unreadable << proven << true;
            QTest::addRow("%s / refused", row.operation)
                << name << Fault::Refused << QString::fromUtf8(row.refusal) << false;
        }
        QTest::newRow("new folder / cut inside the code part") << QStringLiteral("new folder") << Fault::CutInsideCode
                                                               << MADE << true;
        // The folder read before the create gets no answer: nothing goes.
        QTest::newRow("new folder / silent server")
            << QStringLiteral("new folder") << Fault::SilentServer << FailureNotice::createNotSentText() << false;
        QTest::newRow("delete document / silent server") << QStringLiteral("delete document") << Fault::SilentServer
                                                         << unknown + QLatin1Char(' ') + NOT_READ_AGAIN << false;
    }

    void aChangeSaysWhatBecameOfItAndShowsWhatTheServerHolds()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, fault);
        QFETCH(QString, notice);
        QFETCH(bool, made);
        MainPaneListWidget* main = m_browser->mainPane();
        ModalDriver driver;
        QStringList kept;
        QString expectedKept;
        int major = 0;

        if (operation == QLatin1String("new folder")) {
            major = op::INSERT_FOLDER;
            driver.answer(Create<CreateFolderDialog>(QStringLiteral("Drafts"), QStringLiteral("Half done")));
            if (!made) {
                driver.answer(ReadAndCancel<CreateFolderDialog>(kept));
                expectedKept = QStringLiteral("Drafts|Half done");
            }
        } else if (operation == QLatin1String("new document")) {
            major = op::INSERT_DOCUMENT;
            driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Plan"), QStringLiteral("The plan")));
            if (!made) {
                driver.answer(ReadAndCancel<CreateDocumentDialog>(kept));
                expectedKept = QStringLiteral("Plan|The plan");
            }
        } else if (operation.startsWith(QLatin1String("rename")) || operation.startsWith(QLatin1String("redescribe"))) {
            major = operation.endsWith(QLatin1String("folder")) ? op::UPDATE_FOLDER : op::UPDATE_DOCUMENT;
            const QString typed = operation == QLatin1String("redescribe document") ? QStringLiteral("Old news")
                                                                                    : QStringLiteral("Renamed");
            e2e::Click(main, major == op::UPDATE_FOLDER ? QStringLiteral("Letters") : QStringLiteral("Welcome"));
            driver.answer<QInputDialog>([typed](QInputDialog* dialog) {
                dialog->setTextValue(typed);
                dialog->accept();
            });
            if (!made) {
                driver.answer<QInputDialog>([&kept](QInputDialog* dialog) {
                    kept << dialog->textValue();
                    dialog->reject();
                });
                expectedKept = typed;
            }
        } else if (operation == QLatin1String("delete document")) {
            major = op::DELETE_DOCUMENT;
            e2e::Click(main, QStringLiteral("Welcome"));
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        } else if (operation == QLatin1String("move document")) {
            major = op::UPDATE_DOCUMENT;
        }
        m_client->server().setFaults(Switches(fault, major));

        if (operation == QLatin1String("new folder"))
            e2e::Named(m_browser, QStringLiteral("Folder..."))->trigger();
        else if (operation == QLatin1String("new document"))
            e2e::Named(m_browser, QStringLiteral("Document..."))->trigger();
        else if (operation.startsWith(QLatin1String("rename")))
            e2e::Named(m_browser, QStringLiteral("Rename..."))->trigger();
        else if (operation.startsWith(QLatin1String("redescribe")))
            e2e::Named(m_browser, QStringLiteral("Redescribe..."))->trigger();
        else if (operation == QLatin1String("delete document"))
            e2e::Named(m_browser, QStringLiteral("Delete"))->trigger();
        else if (operation == QLatin1String("move document"))
            // As a drop on the Letters shortcut sends it, from the listed record.
            m_browser->moveDocument(Listed("Welcome"), folderId("Letters"));

        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(m_browser->failureNotice()->text(), notice);
        QCOMPARE(kept.join(QLatin1Char('|')), expectedKept);

        // What the stand-in holds now, and that the change went through or not.
        m_client->server().clearFaults();
        const std::set<std::string> stored = storedNames(homeId());
        const std::set<std::string> before{"Letters", "Reports", "Welcome", "Read me"};
        if (operation == QLatin1String("redescribe document"))
            QCOMPARE(storedDescription("Welcome") == "Old news", made);
        else
            QCOMPARE(stored != before, made);
        // Unless the re-read failed too (after a time-out it fails at once):
        // then the pane keeps the rows it knew and says it is out of date.
        if (fault != Fault::SilentServer && fault != Fault::NeverAnswer) {
            QCOMPARE(shownNames(), stored);
            QVERIFY(!m_browser->outOfDateBar()->isOutOfDate());
        } else {
            QVERIFY(m_browser->outOfDateBar()->isOutOfDate());
            QVERIFY(!m_browser->outOfDateBar()->isHidden());
            QVERIFY(!shownNames().empty());
        }
    }

    // A move sends the id and the new folder: a name the server holds but the
    // listing does not (a rename whose answer was lost) is not written back.
    void aMoveLeavesTheServersOtherFieldsAlone()
    {
        const kvis::data::Document listed = Listed("Welcome");
        m_client->server().store().query("UPDATE documents SET document_name = 'Welcome back', "
                                         "document_description = 'Renamed elsewhere' WHERE document_name = 'Welcome'");
        m_browser->moveDocument(listed, folderId("Letters"));
        QVERIFY(!m_browser->failureNotice()->isShown());
        const auto letters = standin::RecordTables(m_client->server().store()).documents(m_client->demoId,
                                                                                         folderId("Letters"));
        const auto moved = std::find_if(letters.begin(), letters.end(), [&listed](const kvis::data::Document& d) {
            return d.document_id() == listed.document_id();
        });
        QVERIFY(moved != letters.end());
        QCOMPARE(moved->document_name(), std::string("Welcome back"));
        QCOMPARE(moved->document_description(), std::string("Renamed elsewhere"));
        QVERIFY(m_browser->mainPane()->findItems(QStringLiteral("Welcome"), Qt::MatchExactly).isEmpty());
    }

    void aListingThatFailsSaysSo_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("shown");
        // Letters holds no subfolder and one document.
        // After the time-out the documents of the same listing are not asked for.
        QTest::newRow("subfolders / no answer") << 40 << Fault::NeverAnswer << QStringList{};
        QTest::newRow("subfolders / wrong tag") << 40 << Fault::WrongTag << QStringList{"Letter to Ada"};
        QTest::newRow("subfolders / (0, 0), unreadable") << 40 << Fault::Unreadable << QStringList{"Letter to Ada"};
        QTest::newRow("documents / no answer") << 37 << Fault::NeverAnswer << QStringList{};
        QTest::newRow("documents / wrong tag") << 37 << Fault::WrongTag << QStringList{};
        QTest::newRow("documents / (0, 0), unreadable") << 37 << Fault::Unreadable << QStringList{};
        QTest::newRow("documents / cut inside the code part") << 37 << Fault::CutInsideCode << QStringList{};
    }

    void aListingThatFailsSaysSo()
    {
        QFETCH(int, major);
        QFETCH(Fault, fault);
        QFETCH(QStringList, shown);
        m_client->server().setFaults(Switches(fault, major));
        e2e::DoubleClick(m_browser->mainPane(), QStringLiteral("Letters"));
        QCOMPARE(e2e::Texts(m_browser->mainPane()), shown);
        // The pane itself says it is incomplete, and stays so through status
        // tips and clicks in the window until a listing works.
        OutOfDateBar* bar = m_browser->outOfDateBar();
        QVERIFY(bar->isOutOfDate());
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->text(), LISTING_FAILED);
        m_browser->statusBar()->showMessage(QStringLiteral("a status tip"));
        QTest::mouseClick(m_browser->mainPane()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!bar->isHidden());

        // Refresh lists the place again; a listing that works leaves nothing
        // behind it.
        m_client->server().clearFaults();
        sendPostedEventsToEndFailFast();
        QTest::mouseClick(bar->refreshButton(), Qt::LeftButton);
        QVERIFY(bar->isHidden());
        QCOMPARE(e2e::Texts(m_browser->mainPane()), (QStringList{"Letter to Ada"}));
        e2e::Click(m_browser->sidePane(), QStringLiteral("Home Folder"));
        QVERIFY(!m_browser->failureNotice()->isShown());
        QVERIFY(bar->isHidden());
        QCOMPARE(e2e::Texts(m_browser->mainPane()), (QStringList{"Letters", "Reports", "Welcome", "Read me"}));
    }

    // A change whose answer was lost, then a re-read that fails too, in every
    // way a server fails: the pane never shows fewer rows than the server
    // holds without saying so in the pane, the window never calls the change
    // refused, and nothing is made twice.
    void aLostAnswerAndAFailedRereadKeepTheRowsAndSaySo_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("onChange");
        QTest::addColumn<Fault>("onReread");
        QTest::addColumn<int>("rereadMajor");
        for (const char* operation :
             {"delete document", "new folder", "new document", "rename document", "move document"}) {
            for (Fault onChange : {Fault::WrongTag, Fault::CutInsideCode, Fault::Unreadable}) {
                for (Fault onReread : {Fault::WrongTag, Fault::Unreadable, Fault::RefusedEmpty}) {
                    for (int rereadMajor : {op::SELECT_FOLDER, op::SELECT_DOCUMENT}) {
                        QTest::addRow("%s / change %d / re-read %d of %d", operation, int(onChange), int(onReread),
                                      rereadMajor)
                            << QString::fromLatin1(operation) << onChange << onReread << rereadMajor;
                    }
                }
            }
        }
    }

    void aLostAnswerAndAFailedRereadKeepTheRowsAndSaySo()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, onChange);
        QFETCH(Fault, onReread);
        QFETCH(int, rereadMajor);
        MainPaneListWidget* main = m_browser->mainPane();
        const QStringList before = e2e::Texts(main);
        ModalDriver driver;
        QStringList kept;
        int major = 0;
        if (operation == QLatin1String("delete document")) {
            major = op::DELETE_DOCUMENT;
            e2e::Click(main, QStringLiteral("Welcome"));
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        } else if (operation == QLatin1String("new folder")) {
            major = op::INSERT_FOLDER;
            driver.answer(Create<CreateFolderDialog>(QStringLiteral("Drafts"), QStringLiteral("Half done")));
            driver.answer(ReadAndCancel<CreateFolderDialog>(kept));
        } else if (operation == QLatin1String("new document")) {
            major = op::INSERT_DOCUMENT;
            driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Plan"), QStringLiteral("The plan")));
            driver.answer(ReadAndCancel<CreateDocumentDialog>(kept));
        } else if (operation == QLatin1String("move document")) {
            major = op::UPDATE_DOCUMENT;
        } else {
            major = op::UPDATE_DOCUMENT;
            e2e::Click(main, QStringLiteral("Welcome"));
            driver.answer<QInputDialog>([](QInputDialog* dialog) {
                dialog->setTextValue(QStringLiteral("Renamed"));
                dialog->accept();
            });
            driver.answer<QInputDialog>([&kept](QInputDialog* dialog) {
                kept << dialog->textValue();
                dialog->reject();
            });
        }
        ArmChangeThenReread(m_client->server(), onChange, major, onReread, rereadMajor);
        if (operation == QLatin1String("delete document"))
            e2e::Named(m_browser, QStringLiteral("Delete"))->trigger();
        else if (operation == QLatin1String("new folder"))
            e2e::Named(m_browser, QStringLiteral("Folder..."))->trigger();
        else if (operation == QLatin1String("new document"))
            e2e::Named(m_browser, QStringLiteral("Document..."))->trigger();
        else if (operation == QLatin1String("move document"))
            // As a drop on the Letters shortcut sends it, from the listed record.
            m_browser->moveDocument(Listed("Welcome"), folderId("Letters"));
        else
            e2e::Named(m_browser, QStringLiteral("Rename..."))->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        m_client->server().clearFaults();

        // Never called refused, and the pane keeps every row it knew, under
        // the bar.
        QCOMPARE(m_browser->failureNotice()->text(), UNKNOWN + QLatin1Char(' ') + STALE);
        QVERIFY(m_browser->outOfDateBar()->isOutOfDate());
        QVERIFY(!m_browser->outOfDateBar()->isHidden());
        QCOMPARE(e2e::Texts(main), before);
        const std::set<std::string> stored = storedNames(homeId());
        const bool leaves = operation == QLatin1String("delete document") || operation == QLatin1String("move document");
        QCOMPARE(stored.size(), size_t(4) + (operation.startsWith(QLatin1String("new")) ? 1 : 0) - (leaves ? 1 : 0));

        // A click elsewhere in the window does not take the bar away; the
        // next listing that works does, and shows what the server holds.
        QTest::mouseClick(main->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!m_browser->outOfDateBar()->isHidden());
        sendPostedEventsToEndFailFast();
        e2e::Click(m_browser->sidePane(), QStringLiteral("Home Folder"));
        QVERIFY(m_browser->outOfDateBar()->isHidden());
        QCOMPARE(shownNames(), stored);
    }

    // A create whose answer was lost reopens its dialog; OK there does not
    // send the create again blind: the folder is read first, a record already
    // made counts as made and is said so, and nothing is made twice.
    void aRetryAfterALostAnswerReadsFirst_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("madeFirst");
        for (const char* operation : {"new folder", "new document"}) {
            QTest::addRow("%s / 256 MiB announced", operation)
                << QString::fromLatin1(operation) << Fault::Announce256MiB << true;
            QTest::addRow("%s / no answer", operation) << QString::fromLatin1(operation) << Fault::NeverAnswer
                                                       << false;
        }
    }

    void aRetryAfterALostAnswerReadsFirst()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, fault);
        QFETCH(bool, madeFirst);
        const bool folder = operation == QLatin1String("new folder");
        const QString name = folder ? QStringLiteral("Drafts") : QStringLiteral("Plan");
        ModalDriver driver;
        if (folder)
            driver.answer(Create<CreateFolderDialog>(name, QStringLiteral("Half done")));
        else
            driver.answer(Create<CreateDocumentDialog>(name, QStringLiteral("The plan")));
        // The dialog opened again with what was typed: OK as it stands.
        driver.answer([](QWidget* modal) {
            // The user's press on OK ends the operation that timed out.
            QPushButton* ok = nullptr;
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
                    ok = button;
            if (ok != nullptr)
                QTest::mouseClick(ok, Qt::LeftButton);
            if (modal->isVisible())
                qobject_cast<QDialog*>(modal)->accept();
        });
        standin::FaultSwitches faults = Switches(fault, folder ? op::INSERT_FOLDER : op::INSERT_DOCUMENT);
        faults.forNextReplies = 1;
        m_client->server().setFaults(faults);
        e2e::Named(m_browser, folder ? QStringLiteral("Folder...") : QStringLiteral("Document..."))->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        m_client->server().clearFaults();

        // One record of that name, shown, and the notice says what is true.
        QCOMPARE(storedCount(name.toStdString()), 1);
        QVERIFY(e2e::Texts(m_browser->mainPane()).contains(name));
        QVERIFY(!m_browser->outOfDateBar()->isOutOfDate());
        if (madeFirst)
            QCOMPARE(m_browser->failureNotice()->text(), MADE);
        else
            QVERIFY(!m_browser->failureNotice()->isShown());
    }

    // My Document Keyring: a key whose document came back unreadable, was
    // refused or not answered opens nothing, says which, and stays
    // emphasized; opened, it loses the emphasis.
    void aKeyWhoseDocumentCannotBeReadSaysWhyAndKeepsItsEmphasis()
    {
        m_client->console->findChild<QAction*>(QStringLiteral("documentKeysAction"))->trigger();
        DocumentKeysView* keys = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<DocumentKeysView*>(widget); found && found->isVisible())
                keys = found;
        QVERIFY(keys);
        auto* list = keys->findChild<QTreeWidget*>();
        QTreeWidgetItem* engine = nullptr;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(1) == QLatin1String("Engine notes"))
                engine = list->topLevelItem(row);
        QVERIFY(engine);
        QCOMPARE(storedKeyProperties("Engine notes"), std::string("1"));

        const struct
        {
            standin::ReplyFault fault;
            const char* notice;
        } tries[] = {
            {standin::ReplyFault::UnreadablePayload, "The server sent the item, but it could not be read."},
            // Something came, and could not be read: not "did not answer".
            {standin::ReplyFault::WrongTag, "The server sent the item, but it could not be read."},
            {standin::ReplyFault::CutHalfWay, "The server sent the item, but it could not be read."},
            {standin::ReplyFault::RefusedEmpty, "The server refused to send the item; it could not be opened."},
            {standin::ReplyFault::NeverAnswer, "The server did not answer; the item could not be opened."},
            {standin::ReplyFault::None, ""},
        };
        for (const auto& attempt : tries) {
            list->setCurrentItem(engine);
            m_client->server().setFaults(standin::FaultSwitches::Arm(attempt.fault, op::SELECT_DOCUMENT_KEY, 1));
            keys->findChild<QAction*>(QStringLiteral("openDocumentAction"))->trigger();
            m_client->server().clearFaults();
            sendPostedEventsToEndFailFast();
            const bool opened = attempt.fault == standin::ReplyFault::None;
            QCOMPARE(e2e::Windows<DocumentEditorView>().size(), opened ? 1 : 0);
            QCOMPARE(storedKeyProperties("Engine notes"), std::string(opened ? "0" : "1"));
            if (!opened)
                QCOMPARE(keys->failureNotice()->text(), QString::fromUtf8(attempt.notice));
        }
        delete keys;
    }

    // The editor's changes: a save, a new web link and a removed one.
    void anEditorChangeSaysWhatBecameOfIt_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("made");
        const QString unknown = UNKNOWN;
        const struct
        {
            const char* operation;
            const char* refusal;
        } operations[] = {
            {"save", "The document was not saved; your text is still here."},
            {"add link", "The server did not take the web-link change; the list shows what it stores."},
            {"remove link", "The server did not take the web-link change; the list shows what it stores."},
        };
        for (const auto& row : operations) {
            const QString name = QString::fromLatin1(row.operation);
            QTest::addRow("%s / sound", row.operation) << name << Fault::None << QString() << true;
            // After the time-out the re-read of the same operation fails at once.
            QTest::addRow("%s / no answer", row.operation)
                << name << Fault::NeverAnswer << unknown + QLatin1Char(' ') + NOT_READ_AGAIN << false;
            // A save read back says it was made; a link change, whose list is
            // read again, cannot tell.
            QTest::addRow("%s / wrong tag", row.operation)
                << name << Fault::WrongTag << (name == QLatin1String("save") ? MADE : unknown) << true;
            QTest::addRow("%s / refused", row.operation)
                << name << Fault::Refused << QString::fromUtf8(row.refusal) << false;
        }
    }

    void anEditorChangeSaysWhatBecameOfIt()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, fault);
        QFETCH(QString, notice);
        QFETCH(bool, made);
        e2e::DoubleClick(m_browser->mainPane(), QStringLiteral("Reports"));
        e2e::DoubleClick(m_browser->mainPane(), QStringLiteral("Quarterly report"));
        const auto editors = e2e::Windows<DocumentEditorView>();
        QCOMPARE(editors.size(), 1);
        QPointer<DocumentEditorView> editor = editors.first();
        editor->urlDock()->toggleViewAction()->trigger();
        auto* list = editor->urlDock()->findChild<QListWidget*>(QStringLiteral("urlListWidget"));
        QVERIFY(list);
        const QStringList linksBefore = storedLinks();
        const std::string bodyBefore = storedBody();
        ModalDriver driver;

        if (operation == QLatin1String("save")) {
            m_client->server().setFaults(Switches(fault, 53));
            editor->editor()->setFocus();
            QTest::keyClick(editor->editor(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(editor->editor(), QStringLiteral(" Typed last."));
            editor->findChild<QAction*>(QStringLiteral("saveAction"))->trigger();
            // The text stays whatever became of it; the "*" goes only when the
            // server holds it.
            QVERIFY(editor->editor()->toPlainText().contains(QStringLiteral("Typed last.")));
            QCOMPARE(editor->windowTitle().contains(QLatin1Char('*')), !made);
        } else if (operation == QLatin1String("add link")) {
            m_client->server().setFaults(Switches(fault, 23));
            driver.answer<AddUrlDialog>([](AddUrlDialog* dialog) {
                Type(dialog->findChild<QLineEdit*>(QStringLiteral("urlLineEdit")),
                     QStringLiteral("https://example.net/appendix"));
                Type(dialog->findChild<QLineEdit*>(QStringLiteral("urlDescriptionLineEdit")),
                     QStringLiteral("Tables"));
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okPushButton")), Qt::LeftButton);
            });
            editor->urlDock()->findChild<QToolButton*>(QStringLiteral("addUrlToolButton"))->click();
        } else {
            m_client->server().setFaults(Switches(fault, 8));
            list->setCurrentItem(e2e::Item(list, QStringLiteral("https://example.org/method")));
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            editor->urlDock()->findChild<QToolButton*>(QStringLiteral("removeUrlToolButton"))->click();
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(editor->failureNotice()->text(), notice);
        m_client->server().clearFaults();

        if (operation == QLatin1String("save")) {
            QCOMPARE(storedBody() != bodyBefore, made);
        } else {
            const QStringList links = storedLinks();
            QCOMPARE(links != linksBefore, made);
            QStringList urls;
            for (const QString& link : links)
                urls << link.section(QLatin1Char('|'), 0, 0);
            urls.sort();
            QStringList shown = e2e::Texts(list);
            shown.sort();
            // Unless the re-read failed too (after a time-out it fails at once).
            if (fault != Fault::NeverAnswer)
                QCOMPARE(shown, urls);
        }
        // Nothing asks on the way out once the text is saved or discarded.
        editor->editor()->document()->setModified(false);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A change whose answer was lost and whose re-read failed too, asked for
    // again as it was typed: it is looked up before anything is sent, so
    // the server holds it once, and the notice says what is true.
    void aChangeAskedForAgainIsLookedUpFirst_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("onChange");
        QTest::addColumn<Fault>("onReread");
        const struct
        {
            const char* operation;
            int rereadMajor;
        } operations[] = {{"rename document", op::SELECT_DOCUMENT},
                          {"rename folder", op::SELECT_FOLDER},
                          {"new folder", op::SELECT_FOLDER},
                          {"new document", op::SELECT_DOCUMENT},
                          {"save", op::SELECT_DOCUMENT}};
        for (const auto& row : operations) {
            for (Fault onChange : {Fault::WrongTag, Fault::Unreadable, Fault::CutInsideCode})
                for (Fault onReread : {Fault::WrongTag, Fault::Unreadable, Fault::RefusedEmpty})
                    QTest::addRow("%s / change %d / re-read %d", row.operation, int(onChange), int(onReread))
                        << QString::fromLatin1(row.operation) << onChange << onReread;
            // Never run: after the time-out its re-read fails at once.
            QTest::addRow("%s / no answer", row.operation)
                << QString::fromLatin1(row.operation) << Fault::NeverAnswer << Fault::None;
            // The server's own refusal, an error pair and no payload: not made.
            QTest::addRow("%s / refused, empty payload", row.operation)
                << QString::fromLatin1(row.operation) << Fault::RefusedEmpty << Fault::None;
        }
    }

    void aChangeAskedForAgainIsLookedUpFirst()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, onChange);
        QFETCH(Fault, onReread);
        const bool madeFirst = onChange != Fault::NeverAnswer && onChange != Fault::RefusedEmpty;
        // Each change a minute later than what it changes: a revision that
        // lasted no time is not kept, and one sent twice would leave one.
        m_clock->advance(std::chrono::minutes(1));
        MainPaneListWidget* main = m_browser->mainPane();
        const int welcome = documentId("Welcome");
        const int report = documentId("Quarterly report");
        const int revisionsBefore = storedRevisions(operation == QLatin1String("save") ? report : welcome);
        ModalDriver driver;
        // The second asking: the user's press on OK ends the operation that
        // timed out, and sends what the dialog holds.
        const auto again = [this](QWidget* modal) {
            m_clock->advance(std::chrono::minutes(1));
            MessageDispatcher::stopFailingFast();
            qobject_cast<QDialog*>(modal)->accept();
        };
        int major = op::UPDATE_DOCUMENT;
        int rereadMajor = op::SELECT_DOCUMENT;
        QPointer<DocumentEditorView> editor;
        if (operation.startsWith(QLatin1String("rename"))) {
            const bool folder = operation.endsWith(QLatin1String("folder"));
            major = folder ? op::UPDATE_FOLDER : op::UPDATE_DOCUMENT;
            rereadMajor = folder ? op::SELECT_FOLDER : op::SELECT_DOCUMENT;
            e2e::Click(main, folder ? QStringLiteral("Letters") : QStringLiteral("Welcome"));
            driver.answer<QInputDialog>([](QInputDialog* dialog) {
                dialog->setTextValue(QStringLiteral("Renamed"));
                dialog->accept();
            });
            driver.answer(again);
        } else if (operation.startsWith(QLatin1String("new"))) {
            const bool folder = operation == QLatin1String("new folder");
            major = folder ? op::INSERT_FOLDER : op::INSERT_DOCUMENT;
            rereadMajor = folder ? op::SELECT_FOLDER : op::SELECT_DOCUMENT;
            if (folder)
                driver.answer(Create<CreateFolderDialog>(QStringLiteral("Renamed"), QStringLiteral("Half done")));
            else
                driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Renamed"), QStringLiteral("The plan")));
            driver.answer(again);
        } else {
            e2e::DoubleClick(main, QStringLiteral("Reports"));
            e2e::DoubleClick(main, QStringLiteral("Quarterly report"));
            editor = e2e::Windows<DocumentEditorView>().value(0);
            QVERIFY(editor);
            // The browser leaves the report's folder: only the editor reads
            // the report again.
            e2e::Click(m_browser->sidePane(), QStringLiteral("Home Folder"));
            editor->editor()->setFocus();
            QTest::keyClick(editor->editor(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(editor->editor(), QStringLiteral(" Typed last."));
        }
        if (onReread == Fault::None) {
            standin::FaultSwitches change = Switches(onChange, major);
            change.forNextReplies = 1;
            m_client->server().setFaults(change);
        } else {
            ArmChangeThenReread(m_client->server(), onChange, major, onReread, rereadMajor);
        }

        if (editor) {
            editor->findChild<QAction*>(QStringLiteral("saveAction"))->trigger();
            if (onChange == Fault::RefusedEmpty)
                QVERIFY(!editor->failureNotice()->text().startsWith(QStringLiteral("The server's answer")));
            else
                QCOMPARE(editor->failureNotice()->text(), UNKNOWN + QLatin1Char(' ') + Behind(onChange));
            QVERIFY(editor->windowTitle().contains(QLatin1Char('*')));
            m_client->server().clearFaults();
            // The next Save, as the user makes it.
            m_clock->advance(std::chrono::minutes(1));
            MessageDispatcher::stopFailingFast();
            editor->findChild<QAction*>(QStringLiteral("saveAction"))->trigger();
            QVERIFY(!editor->windowTitle().contains(QLatin1Char('*')));
            QCOMPARE(editor->failureNotice()->text(), madeFirst ? MADE : QString());
            QVERIFY(storedBody().find("Typed last.") != std::string::npos);
        } else if (operation.startsWith(QLatin1String("rename"))) {
            e2e::Named(m_browser, QStringLiteral("Rename..."))->trigger();
        } else {
            e2e::Named(m_browser, operation == QLatin1String("new folder") ? QStringLiteral("Folder...")
                                                                           : QStringLiteral("Document..."))
                ->trigger();
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        m_client->server().clearFaults();

        // Made once: one revision more (a rename or save of a document), one
        // record of the name.
        if (operation == QLatin1String("save")) {
            QCOMPARE(storedRevisions(report), revisionsBefore + 1);
            editor->close();
            return;
        }
        QCOMPARE(m_browser->failureNotice()->text(), madeFirst ? MADE : QString());
        if (operation == QLatin1String("rename document"))
            QCOMPARE(storedRevisions(welcome), revisionsBefore + 1);
        QCOMPARE(storedCount("Renamed"), 1);
        QVERIFY(!m_browser->outOfDateBar()->isOutOfDate());
        QCOMPARE(shownNames(), storedNames(homeId()));
    }

    // A delete or a move (as a drop sends it) whose answer was lost, then the
    // same asked for again: it is looked up before anything is sent, so the
    // server is asked once when it made the first, and the window calls made
    // only what the server holds. A refusal of the server's own (an error
    // pair and no payload) is a refusal, on the change as on its re-read.
    void aDeleteOrMoveAskedForAgainIsLookedUpFirst_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("onChange");
        QTest::addColumn<Fault>("onReread");
        for (const char* operation : {"delete document", "move document"}) {
            for (Fault onChange : {Fault::WrongTag, Fault::Unreadable, Fault::CutInsideCode}) {
                for (Fault onReread : {Fault::None, Fault::WrongTag, Fault::Unreadable, Fault::RefusedEmpty})
                    QTest::addRow("%s / change %d / re-read %d", operation, int(onChange), int(onReread))
                        << QString::fromLatin1(operation) << onChange << onReread;
            }
            // Never run: after the time-out its re-read fails at once.
            QTest::addRow("%s / no answer", operation) << QString::fromLatin1(operation) << Fault::NeverAnswer
                                                       << Fault::None;
            QTest::addRow("%s / refused, empty payload", operation)
                << QString::fromLatin1(operation) << Fault::RefusedEmpty << Fault::None;
        }
    }

    void aDeleteOrMoveAskedForAgainIsLookedUpFirst()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, onChange);
        QFETCH(Fault, onReread);
        const bool deletion = operation == QLatin1String("delete document");
        const int major = deletion ? op::DELETE_DOCUMENT : op::UPDATE_DOCUMENT;
        const bool madeFirst = onChange != Fault::NeverAnswer && onChange != Fault::RefusedEmpty;
        const int welcome = documentId("Welcome");
        const int letters = folderId("Letters");
        const int revisionsBefore = storedRevisions(welcome);
        m_clock->advance(std::chrono::minutes(1));
        ModalDriver driver;
        const auto act = [&] {
            if (deletion) {
                e2e::Click(m_browser->mainPane(), QStringLiteral("Welcome"));
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                e2e::Named(m_browser, QStringLiteral("Delete"))->trigger();
            } else {
                // As a drop on the Letters shortcut sends it, from the listed record.
                m_browser->moveDocument(Listed("Welcome"), letters);
            }
        };
        m_client->server().clearReceivedRequests();
        if (onReread == Fault::None) {
            standin::FaultSwitches change = Switches(onChange, major);
            change.forNextReplies = 1;
            m_client->server().setFaults(change);
        } else {
            ArmChangeThenReread(m_client->server(), onChange, major, onReread, op::SELECT_DOCUMENT);
        }
        act();
        m_client->server().clearFaults();
        if (onChange == Fault::RefusedEmpty)
            QVERIFY(!m_browser->failureNotice()->text().startsWith(QStringLiteral("The server's answer")));
        else if (onReread != Fault::None || !madeFirst)
            QCOMPARE(m_browser->failureNotice()->text(), UNKNOWN + QLatin1Char(' ') + Behind(onChange));
        else
            QCOMPARE(m_browser->failureNotice()->text(), MADE);

        // Asked for again, as the user does, while the row is still shown.
        const bool shown = !m_browser->mainPane()->findItems(QStringLiteral("Welcome"), Qt::MatchExactly).isEmpty();
        QCOMPARE(shown, !madeFirst || onReread != Fault::None);
        if (shown) {
            m_clock->advance(std::chrono::minutes(1));
            MessageDispatcher::stopFailingFast();
            act();
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);

        // Made once, on the server and in the pane.
        int sent = 0;
        for (const auto& request : m_client->server().receivedRequests())
            if (request.header.majorOpcode == major)
                ++sent;
        QCOMPARE(sent, madeFirst ? 1 : 2);
        if (deletion) {
            QCOMPARE(documentId("Welcome"), 0);
        } else {
            QCOMPARE(storedFolderOf(welcome), letters);
            QCOMPARE(storedRevisions(welcome), revisionsBefore + 1);
        }
        QVERIFY(m_browser->mainPane()->findItems(QStringLiteral("Welcome"), Qt::MatchExactly).isEmpty());
        if (madeFirst)
            QCOMPARE(m_browser->failureNotice()->text(), MADE);
        else
            QVERIFY(m_browser->failureNotice()->text() != MADE);
        QCOMPARE(shownNames(), storedNames(homeId()));
    }

    // Two records changed in turn, each answer lost and each re-read failed
    // too, then each asked for again: each is looked up first, the second's
    // hold leaving the first's alone, so that the server is asked once for
    // each it made and the window calls made only what the server holds.
    void twoRecordsHeldInTurnAreEachLookedUpFirst_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("onChange");
        QTest::addColumn<Fault>("onReread");
        for (const char* operation : {"move document", "delete document", "move folder", "delete folder"}) {
            QTest::addRow("%s / made, bad tag, re-read bad tag", operation)
                << QString::fromLatin1(operation) << Fault::WrongTag << Fault::WrongTag;
            QTest::addRow("%s / made, unreadable, re-read refused empty", operation)
                << QString::fromLatin1(operation) << Fault::Unreadable << Fault::RefusedEmpty;
            // Never run: after the time-out its re-read fails at once.
            QTest::addRow("%s / no answer", operation)
                << QString::fromLatin1(operation) << Fault::NeverAnswer << Fault::None;
        }
    }

    void twoRecordsHeldInTurnAreEachLookedUpFirst()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, onChange);
        QFETCH(Fault, onReread);
        const bool madeFirst = onChange != Fault::NeverAnswer;
        const bool folders = operation.endsWith(QLatin1String("folder"));
        const bool deletion = operation.startsWith(QLatin1String("delete"));
        const int major = folders ? (deletion ? op::DELETE_FOLDER : op::UPDATE_FOLDER)
                                  : (deletion ? op::DELETE_DOCUMENT : op::UPDATE_DOCUMENT);
        const int rereadMajor = folders ? op::SELECT_FOLDER : op::SELECT_DOCUMENT;
        // Two empty folders of their own, and one to move into.
        standin::RecordTables tables(m_client->server().store());
        tables.insertFolder(m_client->demoId, homeId(), "Drafts A");
        tables.insertFolder(m_client->demoId, homeId(), "Drafts B");
        const int archive = tables.insertFolder(m_client->demoId, homeId(), "Archive");
        e2e::Click(m_browser->sidePane(), QStringLiteral("Home Folder"));
        const std::string names[] = {folders ? "Drafts A" : "Welcome", folders ? "Drafts B" : "Read me"};
        const int ids[] = {folders ? folderId(names[0]) : documentId(names[0]),
                           folders ? folderId(names[1]) : documentId(names[1])};
        const int revisionsBefore[] = {folders ? 0 : storedRevisions(ids[0]), folders ? 0 : storedRevisions(ids[1])};
        ModalDriver driver;
        const auto act = [&](const std::string& name) {
            const QString shown = QString::fromStdString(name);
            if (deletion)
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            if (folders) {
                const auto folder = e2e::Item(m_browser->mainPane(), shown)->data(FolderDataRole).value<kvis::data::Folder>();
                if (deletion)
                    m_browser->deleteFolder(folder);
                else
                    m_browser->moveFolder(folder, archive);
            } else if (deletion) {
                m_browser->deleteDocument(Listed(shown));
            } else {
                m_browser->moveDocument(Listed(shown), archive);
            }
        };
        m_client->server().clearReceivedRequests();
        for (const std::string& name : names) {
            m_clock->advance(std::chrono::minutes(1));
            MessageDispatcher::stopFailingFast();
            if (onReread == Fault::None) {
                standin::FaultSwitches change = Switches(onChange, major);
                change.forNextReplies = 1;
                m_client->server().setFaults(change);
            } else {
                ArmChangeThenReread(m_client->server(), onChange, major, onReread, rereadMajor);
            }
            act(name);
            m_client->server().clearFaults();
            QCOMPARE(m_browser->failureNotice()->text(), UNKNOWN + QLatin1Char(' ') + Behind(onChange));
        }
        // Each asked for again, as the user does, while its row is shown.
        for (const std::string& name : names) {
            m_clock->advance(std::chrono::minutes(1));
            MessageDispatcher::stopFailingFast();
            QVERIFY2(e2e::Item(m_browser->mainPane(), QString::fromStdString(name)), name.c_str());
            act(name);
            QCOMPARE(m_browser->failureNotice()->text(), madeFirst ? MADE : QString());
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);

        // Each made once.
        int sent = 0;
        for (const auto& request : m_client->server().receivedRequests())
            sent += request.header.majorOpcode == major ? 1 : 0;
        QCOMPARE(sent, madeFirst ? 2 : 4);
        for (int i = 0; i < 2; ++i) {
            if (folders && deletion)
                QCOMPARE(folderId(names[i]), 0);
            else if (folders)
                QCOMPARE(storedParentOf(ids[i]), archive);
            else if (deletion)
                QCOMPARE(documentId(names[i]), 0);
            else {
                QCOMPARE(storedFolderOf(ids[i]), archive);
                QCOMPARE(storedRevisions(ids[i]), revisionsBefore[i] + 1);
            }
        }
        QCOMPARE(shownNames(), storedNames(homeId()));
    }

    // A change typed in a dialog whose answer was lost, the dialog that
    // opened again cancelled, then asked for again from the menu as it was
    // typed: the window still holds it and looks it up before anything is
    // sent. A paste is held the same way, by the document pasted.
    void aHoldOutlivesItsDialog_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("onChange");
        QTest::addColumn<Fault>("onReread");
        for (const char* operation : {"new folder", "new document", "rename document", "rename folder",
                                      "redescribe document", "paste"}) {
            QTest::addRow("%s / made, bad tag, re-read bad tag", operation)
                << QString::fromLatin1(operation) << Fault::WrongTag << Fault::WrongTag;
            QTest::addRow("%s / made, unreadable, re-read refused empty", operation)
                << QString::fromLatin1(operation) << Fault::Unreadable << Fault::RefusedEmpty;
            QTest::addRow("%s / no answer", operation)
                << QString::fromLatin1(operation) << Fault::NeverAnswer << Fault::None;
        }
    }

    void aHoldOutlivesItsDialog()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, onChange);
        QFETCH(Fault, onReread);
        const bool madeFirst = onChange != Fault::NeverAnswer;
        const bool folder = operation.endsWith(QLatin1String("folder"));
        const bool creation = operation.startsWith(QLatin1String("new")) || operation == QLatin1String("paste");
        const int major = creation ? (folder ? op::INSERT_FOLDER : op::INSERT_DOCUMENT)
                                   : (folder ? op::UPDATE_FOLDER : op::UPDATE_DOCUMENT);
        const int rereadMajor = folder ? op::SELECT_FOLDER : op::SELECT_DOCUMENT;
        const int welcome = documentId("Welcome");
        const int revisionsBefore = storedRevisions(welcome);
        const int copiesBefore = std::stoi(m_client->server().store().query(
            "SELECT COUNT(*) FROM documents WHERE document_name LIKE 'Welcome - Copy%'").front().front());
        ModalDriver driver;
        const auto ask = [&](bool cancelAgain) {
            if (operation == QLatin1String("new folder"))
                driver.answer(Create<CreateFolderDialog>(QStringLiteral("Folder E"), QStringLiteral("Half done")));
            else if (operation == QLatin1String("new document"))
                driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Folder E"), QStringLiteral("The plan")));
            else if (operation != QLatin1String("paste"))
                driver.answer<QInputDialog>([](QInputDialog* dialog) {
                    dialog->setTextValue(QStringLiteral("Folder E"));
                    dialog->accept();
                });
            // The dialog that opens again after the lost answer.
            if (cancelAgain)
                driver.answer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
            if (operation == QLatin1String("new folder")) {
                e2e::Named(m_browser, QStringLiteral("Folder..."))->trigger();
            } else if (operation == QLatin1String("new document")) {
                e2e::Named(m_browser, QStringLiteral("Document..."))->trigger();
            } else if (operation == QLatin1String("paste")) {
                m_browser->copyDocument(Listed(QStringLiteral("Welcome")));
                m_browser->pasteItem();
            } else if (folder) {
                m_browser->renameFolder(
                    e2e::Item(m_browser->mainPane(), QStringLiteral("Letters"))->data(FolderDataRole).value<kvis::data::Folder>());
            } else if (operation == QLatin1String("rename document")) {
                m_browser->renameDocument(Listed(QStringLiteral("Welcome")));
            } else {
                m_browser->redescribeDocument(Listed(QStringLiteral("Welcome")));
            }
        };
        m_client->server().clearReceivedRequests();
        m_clock->advance(std::chrono::minutes(1));
        if (onReread == Fault::None) {
            standin::FaultSwitches change = Switches(onChange, major);
            change.forNextReplies = 1;
            m_client->server().setFaults(change);
        } else {
            ArmChangeThenReread(m_client->server(), onChange, major, onReread, rereadMajor);
        }
        ask(operation != QLatin1String("paste"));
        m_client->server().clearFaults();
        QCOMPARE(m_browser->failureNotice()->text(), UNKNOWN + QLatin1Char(' ') + Behind(onChange));
        // Asked for again from the menu, a minute later.
        m_clock->advance(std::chrono::minutes(1));
        MessageDispatcher::stopFailingFast();
        ask(false);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(m_browser->failureNotice()->text(), madeFirst ? MADE : QString());

        int sent = 0;
        for (const auto& request : m_client->server().receivedRequests())
            sent += request.header.majorOpcode == major ? 1 : 0;
        QCOMPARE(sent, madeFirst ? 1 : 2);
        if (operation == QLatin1String("paste")) {
            QCOMPARE(std::stoi(m_client->server().store().query(
                         "SELECT COUNT(*) FROM documents WHERE document_name LIKE 'Welcome - Copy%'").front().front()),
                     copiesBefore + 1);
        } else if (operation == QLatin1String("redescribe document")) {
            QCOMPARE(storedDescription("Welcome"), std::string("Folder E"));
        } else {
            QCOMPARE(storedCount("Folder E"), 1);
        }
        if (operation.endsWith(QLatin1String("document")) && !creation)
            QCOMPARE(storedRevisions(welcome), revisionsBefore + 1);
        QCOMPARE(shownNames(), storedNames(homeId()));
    }

    // A create whose answer was lost is proved only by a record as it was
    // asked for that the server did not hold before it went: what the pane
    // showed is no measure, and one of that name another session made
    // meanwhile with another description is no proof. When what the folder
    // holds cannot be read first, nothing goes.
    void aCreateIsProvedOnlyByWhatTheServerDidNotHold_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("meanwhile");
        for (const char* operation : {"new folder", "new document", "paste"}) {
            // Made by another session before the create, as it would be
            // asked for; the pane, listed earlier, does not show it.
            QTest::addRow("%s / made before, the pane behind", operation)
                << QString::fromLatin1(operation) << QStringLiteral("before");
            // Made by another session after the lost insert, otherwise.
            QTest::addRow("%s / made after, another description", operation)
                << QString::fromLatin1(operation) << QStringLiteral("after");
            QTest::addRow("%s / the folder unreadable before the insert", operation)
                << QString::fromLatin1(operation) << QStringLiteral("unreadable");
        }
    }

    void aCreateIsProvedOnlyByWhatTheServerDidNotHold()
    {
        QFETCH(QString, operation);
        QFETCH(QString, meanwhile);
        const bool folder = operation == QLatin1String("new folder");
        const bool paste = operation == QLatin1String("paste");
        const int major = folder ? 25 : 22;
        const int home = homeId();
        // The clock is pinned: the copy is named after 12:00 in Paris.
        const std::string name = paste ? "Welcome - Copy (12:00:00.000)" : "Folder T";
        const std::string description = paste ? storedDescription("Welcome") : "Half done";
        standin::RecordTables tables(m_client->server().store());
        const auto madeElsewhere = [&](const std::string& described) {
            if (folder)
                tables.insertFolder(m_client->demoId, home, name, described);
            else
                tables.insertDocument(m_client->demoId, home, name, described);
        };
        ModalDriver driver;
        QString refusal;
        const auto ask = [&](int reopened, bool refused) {
            if (folder)
                driver.answer(Create<CreateFolderDialog>(QString::fromStdString(name),
                                                         QString::fromStdString(description)));
            else if (!paste)
                driver.answer(Create<CreateDocumentDialog>(QString::fromStdString(name),
                                                           QString::fromStdString(description)));
            if (refused) {
                driver.answer<QMessageBox>([&refusal](QMessageBox* box) {
                    refusal = box->text();
                    box->accept();
                });
            }
            // The dialog that opens again with what was typed.
            for (int i = 0; i < reopened && !paste; ++i)
                driver.answer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
            if (folder) {
                e2e::Named(m_browser, QStringLiteral("Folder..."))->trigger();
            } else if (paste) {
                m_browser->copyDocument(Listed(QStringLiteral("Welcome")));
                m_browser->pasteItem();
            } else {
                e2e::Named(m_browser, QStringLiteral("Document..."))->trigger();
            }
        };
        m_client->server().clearReceivedRequests();
        const auto inserts = [this, major] {
            int sent = 0;
            for (const auto& request : m_client->server().receivedRequests())
                sent += request.header.majorOpcode == major ? 1 : 0;
            return sent;
        };

        if (meanwhile == QLatin1String("unreadable")) {
            standin::FaultSwitches listing = Switches(Fault::WrongTag, folder ? 40 : 37);
            listing.forNextReplies = 1;
            m_client->server().setFaults(listing);
            ask(1, false);
            m_client->server().clearFaults();
            QCOMPARE(m_browser->failureNotice()->text(), FailureNotice::createNotSentText());
            QCOMPARE(inserts(), 0);
            QCOMPARE(storedCount(name), 0);
            QVERIFY(m_browser->outOfDateBar()->isOutOfDate());
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
            QCOMPARE(driver.pending(), 0);
            return;
        }
        if (meanwhile == QLatin1String("before"))
            madeElsewhere(description);
        QVERIFY(!e2e::Texts(m_browser->mainPane()).contains(QString::fromStdString(name)));
        // The insert never reaches the server's tables.
        standin::FaultSwitches lost = Switches(Fault::NeverAnswer, major);
        lost.forNextReplies = 1;
        m_client->server().setFaults(lost);
        ask(1, false);
        m_client->server().clearFaults();
        QVERIFY2(m_browser->failureNotice()->text().startsWith(UNKNOWN), qPrintable(m_browser->failureNotice()->text()));
        if (meanwhile == QLatin1String("after"))
            madeElsewhere("Someone else's");
        QCOMPARE(storedCount(name), 1);

        // Asked for again: looked up first, and not found made, it goes; the
        // server refuses the name taken, says so, and the pane shows what it
        // holds.
        MessageDispatcher::stopFailingFast();
        ask(1, true);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(m_browser->failureNotice()->text() != MADE, qPrintable(m_browser->failureNotice()->text()));
        QCOMPARE(inserts(), 2);
        QCOMPARE(storedCount(name), 1);
        QVERIFY2(refusal.contains(QStringLiteral("already exists")), qPrintable(refusal));
        QVERIFY(!m_browser->outOfDateBar()->isOutOfDate());
        QCOMPARE(shownNames(), storedNames(home));
    }

    // A browser of the same client renames the document an editor shows:
    // the editor's title and revision history follow what the server holds,
    // whether the answer said so or a look-up found it.
    void anEditorFollowsARenameInABrowser_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("made") << Fault::None;
        QTest::newRow("made, the answer unreadable") << Fault::Unreadable;
    }

    void anEditorFollowsARenameInABrowser()
    {
        QFETCH(Fault, fault);
        e2e::DoubleClick(m_browser->mainPane(), QStringLiteral("Welcome"));
        QPointer<DocumentEditorView> editor = e2e::Windows<DocumentEditorView>().value(0);
        QVERIFY(editor);
        auto* dock = editor->findChild<QDockWidget*>(QStringLiteral("revisionHistoryDockWidget"));
        QVERIFY(dock);
        dock->toggleViewAction()->trigger();
        auto* revisions = dock->findChild<QListWidget*>();
        QVERIFY(revisions);
        const int rows = revisions->count();
        QVERIFY(rows > 0);
        QVERIFY(!editor->windowTitle().contains(QStringLiteral("Welcome back")));

        // A minute later, so that the rename keeps a revision of its own.
        m_clock->advance(std::chrono::minutes(1));
        ModalDriver driver;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Welcome back"));
            dialog->accept();
        });
        standin::FaultSwitches faults = Switches(fault, 53);
        faults.forNextReplies = 1;
        m_client->server().setFaults(faults);
        m_browser->renameDocument(Listed(QStringLiteral("Welcome")));
        m_client->server().clearFaults();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(storedCount("Welcome back"), 1);
        QVERIFY2(editor->windowTitle().startsWith(QStringLiteral("Welcome back")), qPrintable(editor->windowTitle()));
        QVERIFY(dock->windowTitle().endsWith(QStringLiteral("Welcome back")));
        QCOMPARE(revisions->count(), rows + 1);
    }

    // Opening a document's keyring that fails says what happened to its
    // answer: refused, unreadable or not there.
    void aKeyringThatDoesNotOpenSaysWhatHappened()
    {
        const struct
        {
            Fault fault;
            const char* notice;
        } cases[] = {
            {Fault::Unreadable, "The server sent the item, but it could not be read."},
            // Something came, and could not be read: not "did not answer".
            {Fault::WrongTag, "The server sent the item, but it could not be read."},
            {Fault::CutInsideCode, "The server sent the item, but it could not be read."},
            {Fault::Announce256MiB, "The server sent the item, but it could not be read."},
            {Fault::RefusedEmpty, "The server refused to send the item; it could not be opened."},
            {Fault::NeverAnswer, "The server did not answer; the item could not be opened."},
        };
        for (const auto& each : cases) {
            e2e::Click(m_browser->mainPane(), QStringLiteral("Read me"));
            m_client->server().setFaults(Switches(each.fault, 36));
            e2e::Named(m_browser, QStringLiteral("Open Keyring..."))->trigger();
            m_client->server().clearFaults();
            sendPostedEventsToEndFailFast();
            QCOMPARE(m_browser->failureNotice()->text(), QString::fromLatin1(each.notice));
        }
    }

private:
    int documentId(const std::string& name) const
    {
        const auto rows = m_client->server().store().query("SELECT document_id FROM documents WHERE document_name = '"
                                                           + name + "'");
        return rows.size() == 1 ? std::stoi(rows.front().front()) : 0;
    }

    // The revisions a document's changes left behind.
    int storedRevisions(int document) const
    {
        return std::stoi(m_client->server()
                             .store()
                             .query("SELECT COUNT(*) FROM document_revisions WHERE document_id = "
                                    + std::to_string(document))
                             .front()
                             .front());
    }

    int storedFolderOf(int document) const
    {
        const auto rows = m_client->server().store().query(
            "SELECT document_folder_id FROM documents WHERE document_id = " + std::to_string(document));
        return rows.size() == 1 ? std::stoi(rows.front().front()) : 0;
    }

    // Ends the user operation that timed out, as the user's next click does.
    static void sendPostedEventsToEndFailFast() { MessageDispatcher::stopFailingFast(); }

    std::string storedKeyProperties(const std::string& documentName) const
    {
        const auto rows = m_client->server().store().query(
            "SELECT k.document_key_properties FROM document_keys k JOIN documents d ON d.document_id = "
            "k.document_key_document_id WHERE d.document_name = '" + documentName + "'");
        return rows.size() == 1 ? rows.front().front() : std::string("no single key");
    }

    int storedCount(const std::string& name) const
    {
        // In the home folder, where the browser creates them.
        const std::string home = std::to_string(homeId());
        const auto folders = m_client->server().store().query("SELECT COUNT(*) FROM folders WHERE folder_name = '"
                                                              + name + "' AND folder_parent_id = " + home);
        const auto documents = m_client->server().store().query(
            "SELECT COUNT(*) FROM documents WHERE document_name = '" + name + "' AND document_folder_id = " + home);
        return std::stoi(folders.front().front()) + std::stoi(documents.front().front());
    }

    std::optional<testing_support::SilentPeers> m_timeouts;
    int homeId() const { return m_client->server().store().findUser(m_client->demoId)->user_folder_id(); }

    int storedParentOf(int folder) const
    {
        const auto rows = m_client->server().store().query("SELECT folder_parent_id FROM folders WHERE folder_id = "
                                                           + std::to_string(folder));
        return rows.size() == 1 ? std::stoi(rows.front().front()) : 0;
    }

    int folderId(const std::string& name) const
    {
        const auto rows = m_client->server().store().query("SELECT folder_id FROM folders WHERE folder_name = '"
                                                           + name + "'");
        return rows.size() == 1 ? std::stoi(rows.front().front()) : 0;
    }

    std::string storedDescription(const std::string& name) const
    {
        const auto rows = m_client->server().store().query(
            "SELECT document_description FROM documents WHERE document_name = '" + name + "'");
        return rows.size() == 1 ? rows.front().front() : std::string();
    }

    std::string storedBody() const
    {
        const auto rows = m_client->server().store().query(
            "SELECT document_body FROM documents WHERE document_name = 'Quarterly report'");
        return rows.size() == 1 ? rows.front().front() : std::string();
    }

    // The report's links as the server keeps them, "url|description".
    QStringList storedLinks() const
    {
        QStringList links;
        for (const auto& row : m_client->server().store().query(
                 "SELECT url, description FROM document_webpages WHERE document_id = "
                 "(SELECT document_id FROM documents WHERE document_name = 'Quarterly report') ORDER BY rowid"))
            links << QString::fromStdString(row[0] + "|" + row[1]);
        return links;
    }

    std::set<std::string> storedNames(int folder) const
    {
        const standin::RecordTables tables(m_client->server().store());
        std::set<std::string> names;
        for (const auto& f : tables.folders(m_client->demoId, folder))
            names.insert(f.folder_name());
        for (const auto& d : tables.documents(m_client->demoId, folder))
            names.insert(d.document_name());
        return names;
    }

    std::set<std::string> shownNames() const
    {
        std::set<std::string> names;
        for (const QString& text : e2e::Texts(m_browser->mainPane()))
            names.insert(text.toStdString());
        return names;
    }

    kvis::data::Document Listed(const QString& name) const
    {
        return e2e::Item(m_browser->mainPane(), name)->data(DocumentDataRole).value<kvis::data::Document>();
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    QPointer<DocumentBrowserView> m_browser;
};

QTEST_MAIN(DocumentOutcomesEndToEndTest)
#include "documentoutcomes_e2e_test.moc"
