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
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>

#include "addurldialog.h"
#include "createdocumentdialog.h"
#include "createfolderdialog.h"
#include "datarole.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "e2eclient.h"
#include "failurenotice.h"
#include "messagechannel.h"
#include "modaldriver.h"
#include "recordtables.h"
#include "scopedclock.h"
#include "scopedtimeouts.h"
#include "scopedtimezone.h"
#include "temporarysettings.h"
#include "urldockwidget.h"

using testing_support::ModalDriver;

namespace {

// Short enough that a silent server costs the table little, long enough
// that a sound answer on a loaded machine (sanitizers, two cores) is never
// taken for silence.
constexpr std::chrono::milliseconds SilentTimeout(1000);

const QString UNKNOWN = QStringLiteral("The server's answer could not be read; the change may have been made.");
const QString STALE = QStringLiteral("The listing could not be read again from the server; it may be out of date.");
const QString LISTING_FAILED =
    QStringLiteral("The listing could not be read from the server; what is shown may be incomplete.");

enum class Fault { None, NeverAnswer, WrongTag, CutInsideCode, Refused, SilentServer };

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
    }
    return faults;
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
        QVERIFY(e2e::PrepareProcess(m_catalogue, m_dictionaryFile, m_affixFile));
        m_timeouts.emplace(e2e::LoweredTimeout, SilentTimeout);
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
                << name << Fault::NeverAnswer << unknown + QLatin1Char(' ') + STALE << false;
            QTest::addRow("%s / wrong tag", row.operation) << name << Fault::WrongTag << unknown << true;
            QTest::addRow("%s / refused", row.operation)
                << name << Fault::Refused << QString::fromUtf8(row.refusal) << false;
        }
        QTest::newRow("new folder / cut inside the code part") << QStringLiteral("new folder") << Fault::CutInsideCode
                                                               << unknown << true;
        QTest::newRow("new folder / silent server")
            << QStringLiteral("new folder") << Fault::SilentServer << unknown + QLatin1Char(' ') + STALE << false;
        QTest::newRow("delete document / silent server")
            << QStringLiteral("delete document") << Fault::SilentServer << unknown + QLatin1Char(' ') + STALE << false;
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
            major = 25;
            driver.answer(Create<CreateFolderDialog>(QStringLiteral("Drafts"), QStringLiteral("Half done")));
            if (!made) {
                driver.answer(ReadAndCancel<CreateFolderDialog>(kept));
                expectedKept = QStringLiteral("Drafts|Half done");
            }
        } else if (operation == QLatin1String("new document")) {
            major = 22;
            driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Plan"), QStringLiteral("The plan")));
            if (!made) {
                driver.answer(ReadAndCancel<CreateDocumentDialog>(kept));
                expectedKept = QStringLiteral("Plan|The plan");
            }
        } else if (operation.startsWith(QLatin1String("rename")) || operation.startsWith(QLatin1String("redescribe"))) {
            major = operation.endsWith(QLatin1String("folder")) ? 56 : 53;
            const QString typed = operation == QLatin1String("redescribe document") ? QStringLiteral("Old news")
                                                                                    : QStringLiteral("Renamed");
            e2e::Click(main, major == 56 ? QStringLiteral("Letters") : QStringLiteral("Welcome"));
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
            major = 7;
            e2e::Click(main, QStringLiteral("Welcome"));
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        } else if (operation == QLatin1String("move document")) {
            major = 53;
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
        // Unless the re-read failed too (after a time-out it fails at once).
        if (fault != Fault::SilentServer && fault != Fault::NeverAnswer)
            QCOMPARE(shownNames(), stored);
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
        QTest::newRow("documents / no answer") << 37 << Fault::NeverAnswer << QStringList{};
        QTest::newRow("documents / wrong tag") << 37 << Fault::WrongTag << QStringList{};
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
        QCOMPARE(m_browser->failureNotice()->text(), LISTING_FAILED);

        // The notice stays through status tips, and the next listing that
        // works leaves nothing behind it.
        m_browser->statusBar()->showMessage(QStringLiteral("a status tip"));
        QCOMPARE(m_browser->failureNotice()->text(), LISTING_FAILED);
        m_client->server().clearFaults();
        e2e::Click(m_browser->sidePane(), QStringLiteral("Home Folder"));
        QVERIFY(!m_browser->failureNotice()->isShown());
        QCOMPARE(e2e::Texts(m_browser->mainPane()), (QStringList{"Letters", "Reports", "Welcome", "Read me"}));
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
                << name << Fault::NeverAnswer << unknown + QLatin1Char(' ') + STALE << false;
            QTest::addRow("%s / wrong tag", row.operation) << name << Fault::WrongTag << unknown << true;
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

private:
    std::optional<testing_support::ScopedTimeouts> m_timeouts;
    int homeId() const { return m_client->server().store().findUser(m_client->demoId)->user_folder_id(); }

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
    QTemporaryFile m_dictionaryFile;
    QTemporaryFile m_affixFile;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    QPointer<DocumentBrowserView> m_browser;
};

QTEST_MAIN(DocumentOutcomesEndToEndTest)
#include "documentoutcomes_e2e_test.moc"
