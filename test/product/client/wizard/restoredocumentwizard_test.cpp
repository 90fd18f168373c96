// The restore wizard against a scripted server that keeps a small world of
// folders, current documents and deleted revisions.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documentrevisiondialog.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "outofdatebar.h"
#include "registry.h"
#include "restoredocumentconfirmationwizardpage.h"
#include "restoredocumentwizard.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "scriptedexchange.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "user3.pb.h"

using testing_support::ModalDriver;
using testing_support::ScopedClock;
using testing_support::ScopedTimeZone;
using testing_support::ScriptedExchange;

namespace {

// Ids of the scripted world: init makes HOME the root, with FOLDER_A and FOLDER_C under it and
// FOLDER_B under FOLDER_A. USER owns most of the deleted revisions.
constexpr int USER = 5;
constexpr int HOME = 10;
constexpr int FOLDER_A = 20;
constexpr int FOLDER_B = 30;
constexpr int FOLDER_C = 21;

// Sets the process-wide Registry user to USER. A zero homeFolderId leaves the home folder field
// unset, which the "no home folder, folder 0" confirmation row relies on.
void LogOn(int homeFolderId)
{
    kvis::data::User user;
    user.set_user_id(USER);
    if (homeFolderId != 0)
        user.set_user_folder_id(homeFolderId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
}

// Builds one revision record whose sys_period runs from `from` to `to` and whose body is made from
// the name and start. A zero userId leaves the owner unset, as for "Notes" in init, while 99 gives
// "Zeta" another owner.
kvis::data::Document Revision(int id, const std::string& name, int folderId, const std::string& from,
                              const std::string& to, int userId = USER)
{
    kvis::data::Document document;
    document.set_document_id(id);
    if (userId != 0)
        document.set_document_user_id(userId);
    document.set_document_folder_id(folderId);
    document.set_document_name(name);
    document.set_document_body("<p>" + name + " as of " + from + "</p>");
    document.mutable_sys_period()->set_from(from);
    document.mutable_sys_period()->set_to(to);
    return document;
}

// The server as the wizard's look-ups see it.
struct World
{
    // Every known folder by id; std::map iteration keeps listings in id order, so A (20) comes
    // before C (21).
    std::map<int, kvis::data::Folder> folders;
    // Names of the current documents in each folder, by folder id. Only names are sent back, so
    // the reply carries nothing but possible name clashes.
    std::map<int, std::vector<std::string>> names;
    // All deleted revisions. answer applies neither the period nor the owner, so the rows the
    // listing test expects are what the wizard itself keeps from these.
    std::vector<kvis::data::Document> deleted;
    // Each flag makes its kind of listing fail through fail() while set. Tests flip them mid-test,
    // since the responder reads the world live.
    bool documentListingFails = false;
    bool deletedListingFails = false;
    bool folderListingFails = false;
    // A listing that fails comes as the server's refusal (its error pair and
    // an empty payload) rather than as no reply.
    bool refuse = false;
    // ... or as (0, 0) with bytes that do not parse.
    bool unparsable = false;

    // Decides how a failed listing looks. unparsable takes precedence and returns true with bytes
    // that do not parse. Otherwise, with refuse set it returns whatever AnsweringExchange::Refuse
    // gives, and with neither set it returns false, which the data rows call "no reply".
    bool fail(std::string& bytes) const
    {
        if (unparsable) {
            bytes = "\xff\xff\xff";
            return true;
        }
        return refuse && testing_support::AnsweringExchange::Refuse(bytes);
    }

    // Adds a folder with the given parent and name or, for a known id, replaces it.
    void addFolder(int id, int parent, const std::string& name)
    {
        kvis::data::Folder folder;
        folder.set_folder_id(id);
        folder.set_folder_parent_id(parent);
        folder.set_folder_name(name);
        folders[id] = folder;
    }

    // Serves the wizard's requests: major opcode 40 is parsed as a folder request, 37 as a
    // document request, and any other opcode returns false. A handled request fills bytes with a
    // serialized reply and returns true, unless its failure flag is set.
    bool answer(const ScriptedExchange::Sent& sent, std::string& bytes) const
    {
        if (sent.majorOpcode == 40) {
            if (folderListingFails)
                return fail(bytes);
            const auto request = sent.as<kvis::data::SelectFolderRequest>();
            kvis::data::SelectFolderReply reply;
            // A folder matches when the request names its id or names its parent, so asking for
            // HOME's children yields A then C.
            for (const auto& entry : folders) {
                if ((request.has_folder_id() && entry.first == request.folder_id())
                    || (request.has_folder_parent_id() && entry.second.folder_parent_id() == request.folder_parent_id()))
                    *reply.add_folder() = entry.second;
            }
            bytes = reply.SerializeAsString();
            return true;
        }
        // Opcodes other than 40 and 37 get no answer from this world.
        if (sent.majorOpcode != 37)
            return false;
        const auto request = sent.as<kvis::data::SelectDocumentRequest>();
        kvis::data::SelectDocumentReply reply;
        // Deleted revisions: all of them, or just one document's when an id is given. The
        // requested period is not applied, so id 1 returns both its revisions.
        if (request.select_deleted_documents()) {
            if (deletedListingFails)
                return fail(bytes);
            for (const kvis::data::Document& record : deleted) {
                if (!request.has_document_id() || record.document_id() == request.document_id())
                    *reply.add_document() = record;
            }
        } else {
            if (documentListingFails)
                return fail(bytes);
            // Current documents: names only, for the asked folder. An unknown folder gets an empty
            // reply rather than a failure.
            const auto found = names.find(request.document_folder_id());
            if (found != names.end()) {
                for (const std::string& name : found->second)
                    reply.add_document()->set_document_name(name);
            }
        }
        bytes = reply.SerializeAsString();
        return true;
    }
};

// Looks up the wizard's widgets by object name; findChild yields null when no widget has that
// name.
QTableWidget* Documents(QWizard& wizard)
{
    return wizard.findChild<QTableWidget*>(QStringLiteral("documentsTableWidget"));
}

QListWidget* Revisions(QWizard& wizard)
{
    return wizard.findChild<QListWidget*>(QStringLiteral("revisionsListWidget"));
}

QListWidget* Folders(QWizard& wizard)
{
    return wizard.findChild<QListWidget*>(QStringLiteral("folderListWidget"));
}

// Clicks the centre of the cell's item through the viewport, so the table's own mouse handling and
// signals run as they would for a user.
void Click(QTableWidget* table, int row, int column)
{
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// Clicks a list row's centre and, when twice is set, follows with a double click at the same
// point; this is how the tests open folders and revisions.
void ClickItem(QListWidget* list, int row, bool twice = false)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

bool NextEnabled(QWizard& wizard)
{
    return wizard.button(QWizard::NextButton)->isEnabled();
}

// Counts the messages sent with one major opcode, e.g. 40 to tell whether any folder look-up
// happened.
int Count(const ScriptedExchange& server, int majorOpcode)
{
    int count = 0;
    for (const auto& sent : server.sent)
        count += sent.majorOpcode == majorOpcode ? 1 : 0;
    return count;
}

} // namespace

class RestoreDocumentWizardTest : public QObject
{
    Q_OBJECT

private slots:
    // Loads the English translation from the build's resources once. The compared texts are those
    // translations, so the test stops if the load fails. The two protobuf types are registered
    // with Qt's meta-type system.
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        qRegisterMetaType<kvis::data::Document>();
        qRegisterMetaType<kvis::data::Folder>();
    }

    // Gives each test the same start: USER logged on with HOME, time fixed at 2024-05-10 12:00
    // UTC, a fresh world, and a server whose responder reads m_world through this, so later
    // changes to m_world take effect on the next request.
    void init()
    {
        LogOn(HOME);
        m_zone = std::make_unique<ScopedTimeZone>("UTC");
        m_clock = std::make_unique<ScopedClock>("2024-05-10 12:00:00");
        m_world = World();
        // HOME's parent is the lowest int, taken here as the root; A and C hang under HOME and B
        // under A.
        m_world.addFolder(HOME, -2147483648, "Demo");
        m_world.addFolder(FOLDER_A, HOME, "A");
        m_world.addFolder(FOLDER_C, HOME, "C");
        m_world.addFolder(FOLDER_B, FOLDER_A, "B");
        // C already holds "Plan", which makes C a refused target for the Plan documents.
        m_world.names[FOLDER_C] = {"Plan"};
        // Rows of the listing after the wizard merges and filters these: 0 Agenda (folder 77,
        // unknown), 1 Notes, 2 Plan id 2 in HOME, 3 Plan id 1 in A. Zeta, owned by 99, is not
        // listed.
        m_world.deleted = {
            Revision(1, "Plan", FOLDER_A, "2024-04-01 10:00:00", "2024-05-01 10:00:00"),
            Revision(1, "Plan", FOLDER_A, "2024-05-01 10:00:00", "2024-05-09 13:00:00"),
            Revision(2, "Plan", HOME, "2024-05-02 07:00:00", "2024-05-09 18:00:00"),
            Revision(3, "Agenda", 77, "2024-05-01 06:00:00", "2024-05-09 14:00:00"),
            Revision(4, "Zeta", HOME, "2024-05-01 06:00:00", "2024-05-09 15:00:00", 99),
            Revision(5, "Notes", HOME, "2024-05-01 06:00:00", "2024-05-09 16:00:00", 0),
        };
        // The server is installed before the wizard is built, so every request the wizard makes,
        // the first listing included, reaches the scripted world.
        m_server = std::make_unique<ScriptedExchange>();
        m_server->respond([this](const ScriptedExchange::Sent& sent, std::string& reply) {
            return m_world.answer(sent, reply);
        });
        m_wizard = std::make_unique<RestoreDocumentWizard>(nullptr);
        m_wizard->show();
        // Next moves to page 1, the document page, whose listing is sent.at(0) in the listing
        // test.
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 1);
    }

    // Destroys in the reverse of creation: the wizard before the server it sends to, and the clock
    // and time zone last.
    void cleanup()
    {
        m_wizard.reset();
        m_server.reset();
        m_clock.reset();
        m_zone.reset();
    }

    // One row per deleted document of the user's own, dated by its latest
    // end, sorted by name with the later deletion first among equal names.
    void listsEachOwnDeletedDocumentOnce()
    {
        // The first listing asks for the day before the fixed clock: 2024-05-09 12:00 to
        // 2024-05-10 12:00.
        const auto request = m_server->sent.at(0).as<kvis::data::SelectDocumentRequest>();
        QCOMPARE(QString::fromStdString(request.ShortDebugString()),
                 QStringLiteral("sys_period { from: \"2024-05-09 12:00:00\" to: \"2024-05-10 12:00:00\" }"
                                " select_deleted_documents: true"));
        QTableWidget* table = Documents(*m_wizard);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Date Deleted"));
        // Plan id 1 is dated 2024-05-09 13:00, the later end of its two revisions, so it sorts
        // after Plan id 2 at 18:00.
        const QStringList names = {"Agenda", "Notes", "Plan", "Plan"};
        const QStringList dates = {"2024-05-09 14:00:00", "2024-05-09 16:00:00", "2024-05-09 18:00:00",
                                   "2024-05-09 13:00:00"};
        QCOMPARE(table->rowCount(), names.size());
        for (int row = 0; row < names.size(); ++row) {
            QCOMPARE(table->item(row, 0)->text(), names[row]);
            QCOMPARE(table->item(row, 1)->text(), dates[row]);
        }
        // Nothing is selected yet, so the original folder is the default and Next stays off.
        QVERIFY(m_wizard->findChild<QRadioButton*>(QStringLiteral("originalFolderRadioButton"))->isChecked());
        QVERIFY(!NextEnabled(*m_wizard));
    }

    void theDateEditsKeepFromBeforeTo()
    {
        QDateTimeEdit* from = m_wizard->findChild<QDateTimeEdit*>(QStringLiteral("fromDateTimeEdit"));
        QDateTimeEdit* to = m_wizard->findChild<QDateTimeEdit*>(QStringLiteral("toDateTimeEdit"));
        // The upper bound of the To edit is taken as now, which is 2024-05-10 12:00 under the
        // fixed clock.
        const QDateTime now = to->maximumDateTime();
        to->setDateTime(now.addDays(-5));
        // Setting From equal to To pushes To a day later: now-5d becomes now-4d.
        from->setDateTime(now.addDays(-5));
        QCOMPARE(to->dateTime(), now.addDays(-4));
        // From is held at least a day before the latest To: now-1h is pulled back to now-1d, and
        // To follows to now.
        from->setDateTime(now.addSecs(-3600));
        QCOMPARE(from->dateTime(), now.addDays(-1));
        QCOMPARE(to->dateTime(), now);
        // Moving To back pulls From along to a day before it: To at now-2d gives From at now-3d.
        to->setDateTime(now.addDays(-2));
        QCOMPARE(from->dateTime(), now.addDays(-3));
        QVERIFY(from->dateTime() < to->dateTime());
        // Every change asked the server again, for the period now shown.
        const auto last = m_server->sent.back().as<kvis::data::SelectDocumentRequest>();
        // now-3d and now-2d under the fixed clock are 2024-05-07 and 2024-05-08, both at 12:00.
        QCOMPARE(last.sys_period().from(), std::string("2024-05-07 12:00:00"));
        QCOMPARE(last.sys_period().to(), std::string("2024-05-08 12:00:00"));
    }

    void aClickOnTheNameLoadsTheRevisionsNewestFirst()
    {
        QTableWidget* table = Documents(*m_wizard);
        const std::size_t before = m_server->sent.size();
        // A click in the date column of row 3 selects no document: no request is sent and the
        // revision list stays empty.
        Click(table, 3, 1);
        QCOMPARE(m_server->sent.size(), before);
        QCOMPARE(Revisions(*m_wizard)->count(), 0);

        Click(table, 3, 0);
        // A click on the name asks for every revision of document 1 over the widest period the
        // wizard sends, 1400-01-01 to 9999-12-31.
        const auto request = m_server->sent.at(before).as<kvis::data::SelectDocumentRequest>();
        QCOMPARE(QString::fromStdString(request.ShortDebugString()),
                 QStringLiteral("document_id: 1 sys_period { from: \"1400-01-01 00:00:00\" to: \"9999-12-31 00:00:00\" }"
                                " select_deleted_documents: true"));
        QListWidget* revisions = Revisions(*m_wizard);
        QCOMPARE(revisions->count(), 2);
        QCOMPARE(revisions->item(0)->text(), QStringLiteral("2024-05-09 13:00:00"));
        QCOMPARE(revisions->item(1)->text(), QStringLiteral("2024-05-01 10:00:00"));
        // The newest revision is selected at once, so Next is on. Its folder A exists, so Next
        // leads straight to the confirmation, page 3.
        QVERIFY(revisions->item(0)->isSelected());
        QVERIFY(NextEnabled(*m_wizard));
        QCOMPARE(m_wizard->page(1)->nextId(), 3);

        // The revision dialog is modal; the driver answers it by reading its title and rejecting
        // it, so the double click returns.
        ModalDriver driver;
        QString title;
        driver.answer<DocumentRevisionDialog>([&title](DocumentRevisionDialog* dialog) {
            title = dialog->windowTitle();
            dialog->reject();
        });
        ClickItem(revisions, 1, true);
        QCOMPARE(title, QStringLiteral("Document 'Plan' (revision 2024-05-01 10:00:00)"));
        QVERIFY(driver.unexpected().isEmpty());
    }

    void theHomeFolderNeedsNoLookUp()
    {
        // Row 2 is Plan id 2 in HOME, and the user's home folder is accepted without any opcode 40
        // request.
        Click(Documents(*m_wizard), 2, 0);
        QVERIFY(NextEnabled(*m_wizard));
        QCOMPARE(Count(*m_server, 40), 0);
    }

    void aVanishedFolderTurnsToTheManualChoice()
    {
        // Row 0 is Agenda, in folder 77, which the world does not know. The look-up comes back
        // empty, so the original option is disabled and the wizard routes to the folder page, page
        // 2.
        Click(Documents(*m_wizard), 0, 0);
        QVERIFY(NextEnabled(*m_wizard));
        QRadioButton* original = m_wizard->findChild<QRadioButton*>(QStringLiteral("originalFolderRadioButton"));
        QVERIFY(!original->isEnabled());
        QVERIFY(m_wizard->findChild<QRadioButton*>(QStringLiteral("selectedFolderRadioButton"))->isChecked());
        QCOMPARE(m_wizard->page(1)->nextId(), 2);
        // Another name brings the option back.
        Click(Documents(*m_wizard), 2, 0);
        QVERIFY(original->isEnabled() && original->isChecked());
    }

    // The original folder is refused when it holds the name, and when its
    // documents could not be read: unread is not free.
    void theOriginalFolderIsCheckedForTheName_data()
    {
        // "name taken" puts both "plan" and "Plan" in A. The second half of the test shows "plan"
        // alone is free, so only the exact-case name clashes.
        QTest::addColumn<bool>("listingFails");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("warning");
        const QString notRead = QStringLiteral(
            "The documents of the folder could not be read, so the document cannot be restored in it now. Please try again.");
        QTest::newRow("name taken")
            << false << false
            << "The selected folder already contains a document with the same name as the name of the document to be restored.";
        // The two failure rows differ only in how the listing fails: no reply, or the server's
        // refusal.
        QTest::newRow("documents not read") << true << false << notRead;
        QTest::newRow("documents refused, empty payload") << true << true << notRead;
    }

    void theOriginalFolderIsCheckedForTheName()
    {
        QFETCH(bool, listingFails);
        QFETCH(bool, refused);
        QFETCH(QString, warning);
        m_world.refuse = refused;
        // The lowercase "plan" stays in every row as a near miss beside the name sought.
        m_world.names[FOLDER_A] = {"plan"};
        if (!listingFails)
            m_world.names[FOLDER_A].push_back("Plan");
        m_world.documentListingFails = listingFails;
        // Row 3 is Plan id 1, whose folder is A, so Next checks A's current documents.
        Click(Documents(*m_wizard), 3, 0);
        ModalDriver driver;
        QString shown;
        QString title;
        // Each warning is answered with OK so that next() returns, and the wizard stays on page 1.
        driver.answer<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        m_wizard->next();
        QCOMPARE(shown, warning);
        QCOMPARE(title, QStringLiteral("Restore Document"));
        QCOMPARE(m_wizard->currentId(), 1);

        // Free again: straight to the confirmation, in folder A.
        m_world.names[FOLDER_A] = {"plan"};
        m_world.documentListingFails = false;
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 3);
        QCOMPARE(m_wizard->getDocumentFolderId(), FOLDER_A);
        QCOMPARE(m_wizard->getDocumentFolderName(), QStringLiteral("A"));
        QCOMPARE(m_wizard->findChild<QTextEdit*>(QStringLiteral("confirmationTextEdit"))->toPlainText(),
                 QStringLiteral("Click Finish to restore 'Plan' (revision 2024-05-01 10:00:00) in the 'A' folder."));
        QVERIFY(driver.unexpected().isEmpty());
    }

    // The folder page walks home, A, B and back; the home folder is the
    // target only while the user stands there with nothing selected.
    void theFolderPageWalksThePath()
    {
        // Row 2 is Plan id 2 in HOME. Choosing the selected-folder option sends Next to page 2,
        // which opens at the home folder.
        Click(Documents(*m_wizard), 2, 0);
        m_wizard->findChild<QRadioButton*>(QStringLiteral("selectedFolderRadioButton"))->setChecked(true);
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 2);
        QListWidget* folders = Folders(*m_wizard);
        auto shown = [folders] {
            QStringList names;
            for (int row = 0; row < folders->count(); ++row)
                names << folders->item(row)->text();
            return names;
        };
        QCOMPARE(shown(), QStringList({"A", "C"}));
        // At home with nothing selected, Next is on, because home itself is the target.
        QVERIFY(NextEnabled(*m_wizard));
        // The double click opens A, listing its child B. Away from home with nothing selected,
        // Next is off.
        ClickItem(folders, 0, true);
        QCOMPARE(shown(), QStringList({"B"}));
        QVERIFY(!NextEnabled(*m_wizard));
        // B has no children, so the list empties.
        ClickItem(folders, 0, true);
        QCOMPARE(shown(), QStringList());
        QAbstractButton* undo = m_wizard->findChild<QAbstractButton*>(QStringLiteral("undoToolButton"));
        QAbstractButton* redo = m_wizard->findChild<QAbstractButton*>(QStringLiteral("redoToolButton"));
        QAbstractButton* home = m_wizard->findChild<QAbstractButton*>(QStringLiteral("homeToolButton"));
        undo->click();
        QCOMPARE(shown(), QStringList({"B"}));
        undo->click();
        QCOMPARE(shown(), QStringList({"A", "C"}));
        // Undo at the start of the history changes nothing.
        undo->click();
        QCOMPARE(shown(), QStringList({"A", "C"}));
        // Back home with a redo history: a selection is needed.
        QVERIFY(!NextEnabled(*m_wizard));
        redo->click();
        QCOMPARE(shown(), QStringList({"B"}));
        redo->click();
        QCOMPARE(shown(), QStringList());
        // Redo at the end of the history changes nothing either.
        redo->click();
        QCOMPARE(shown(), QStringList());
        // Home returns to HOME's children and, as the enabled Next shows, makes home a valid
        // target again.
        home->click();
        QCOMPARE(shown(), QStringList({"A", "C"}));
        QVERIFY(NextEnabled(*m_wizard));

        // C holds "Plan": refused. Nothing selected at home: the home folder.
        ModalDriver driver;
        QString warning;
        driver.answer<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // Selecting C, which holds "Plan", makes Next warn and stay on page 2.
        ClickItem(folders, 1);
        m_wizard->next();
        QVERIFY(warning.startsWith(QStringLiteral("The selected folder already contains")));
        QCOMPARE(m_wizard->currentId(), 2);
        // Home clears the selection, so Next targets HOME and the confirmation calls it the Home
        // Folder.
        home->click();
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 3);
        QCOMPARE(m_wizard->getDocumentFolderId(), HOME);
        QCOMPARE(m_wizard->findChild<QTextEdit*>(QStringLiteral("confirmationTextEdit"))->toPlainText(),
                 QStringLiteral("Click Finish to restore 'Plan' (revision 2024-05-02 07:00:00) in the 'Home Folder' folder."));
        QVERIFY(driver.unexpected().isEmpty());

        // Back and a chosen subfolder.
        m_wizard->back();
        // Back returns to page 2, still showing HOME's children; row 0 is A.
        ClickItem(folders, 0);
        m_wizard->next();
        QCOMPARE(m_wizard->getDocumentFolderId(), FOLDER_A);
        QCOMPARE(m_wizard->getDocumentFolderName(), QStringLiteral("A"));
    }

    // A folder look-up that failed says nothing of the folder: the original
    // folder stays on offer, and Next says the folder could not be read
    // instead of that it does not exist.
    void aFolderLookUpThatFailsIsNoVanishedFolder_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("no reply") << false;
        QTest::newRow("refused, empty payload") << true;
    }

    void aFolderLookUpThatFailsIsNoVanishedFolder()
    {
        QFETCH(bool, refused);
        m_world.refuse = refused;
        m_world.folderListingFails = true;
        // Row 3 is Plan id 1 in A. The failing folder look-up leaves the original option enabled
        // and checked, unlike the unknown folder 77.
        Click(Documents(*m_wizard), 3, 0);
        QVERIFY(NextEnabled(*m_wizard));
        QRadioButton* original = m_wizard->findChild<QRadioButton*>(QStringLiteral("originalFolderRadioButton"));
        QVERIFY(original->isEnabled() && original->isChecked());
        ModalDriver driver;
        QString shown;
        driver.answer<QMessageBox>([&shown](QMessageBox* box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // Next asks about A again and, while it still fails, warns with the could-not-be-read text
        // and stays on page 1.
        m_wizard->next();
        QCOMPARE(shown, QStringLiteral("The folder could not be read from the server, so the document cannot be "
                                       "restored in it now. Please try again."));
        QCOMPARE(m_wizard->currentId(), 1);
        // Once the look-up succeeds, the same Next reaches the confirmation in A.
        m_world.folderListingFails = false;
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 3);
        QCOMPARE(m_wizard->getDocumentFolderId(), FOLDER_A);
        QVERIFY(driver.unexpected().isEmpty());
    }

    void theChosenFolderIsRefusedWhenItsDocumentsCannotBeRead_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("no reply") << false;
        QTest::newRow("refused, empty payload") << true;
    }

    // Unread is not free on the folder page either.
    void theChosenFolderIsRefusedWhenItsDocumentsCannotBeRead()
    {
        QFETCH(bool, refused);
        m_world.refuse = refused;
        // Plan id 2 in HOME, then the folder page, where nothing selected at home makes HOME the
        // target.
        Click(Documents(*m_wizard), 2, 0);
        m_wizard->findChild<QRadioButton*>(QStringLiteral("selectedFolderRadioButton"))->setChecked(true);
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 2);
        // Only the check on Next fails: the folder page was listed before the flag was set.
        m_world.documentListingFails = true;
        ModalDriver driver;
        QString warning;
        driver.answer<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_wizard->next();
        QVERIFY(warning.startsWith(QStringLiteral("The documents of the folder could not be read")));
        QCOMPARE(m_wizard->currentId(), 2);
        m_world.documentListingFails = false;
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 3);
        QVERIFY(driver.unexpected().isEmpty());
    }

    void aListingThatFailsKeepsItsRowsUnderTheBar_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("unparsable");
        QTest::newRow("no reply") << false << false;
        QTest::newRow("refused, empty payload") << true << false;
        QTest::newRow("bytes that do not parse") << false << true;
    }

    // A listing that fails says so in the pane, above the rows it last
    // listed: they stay, and the empty list of a failure is no answer.
    void aListingThatFailsKeepsItsRowsUnderTheBar()
    {
        QFETCH(bool, refused);
        QFETCH(bool, unparsable);
        // Each row sets at most one way of failing; the failure flags themselves are set step by
        // step below.
        m_world.refuse = refused;
        m_world.unparsable = unparsable;
        const QString failed =
            QStringLiteral("The listing could not be read from the server; what is shown may be incomplete.");
        // The bar of the document page, found while page 1 is current; it is hidden while listings
        // succeed.
        auto* documentsBar = m_wizard->currentPage()->findChild<OutOfDateBar*>();
        QVERIFY(documentsBar);
        QVERIFY(documentsBar->isHidden());
        QCOMPARE(Documents(*m_wizard)->rowCount(), 4);
        Click(Documents(*m_wizard), 2, 0);
        const int revisions = Revisions(*m_wizard)->count();
        QVERIFY(revisions > 0);

        // The documents of a new listing that fails: those shown stay.
        m_world.deletedListingFails = true;
        // Back then Next lists the deleted documents again, this time into a failure.
        m_wizard->back();
        m_wizard->next();
        QCOMPARE(Documents(*m_wizard)->rowCount(), 4);
        // Neither the four rows nor the selected document's revisions are cleared by the failed
        // listing.
        QCOMPARE(Revisions(*m_wizard)->count(), revisions);
        QVERIFY(!documentsBar->isHidden());
        QCOMPARE(documentsBar->text(), failed);
        // Refresh lists them again once the server answers; the bar goes.
        m_world.deletedListingFails = false;
        documentsBar->refreshButton()->click();
        QCOMPARE(Documents(*m_wizard)->rowCount(), 4);
        QVERIFY(documentsBar->isHidden());

        // A document's revisions that could not be read: the bar says so,
        // and Refresh lists that document's revisions.
        m_world.deletedListingFails = true;
        // Clicking a document again under a failing listing: unlike the document rows, its
        // revision list ends up empty.
        Click(Documents(*m_wizard), 2, 0);
        QCOMPARE(Revisions(*m_wizard)->count(), 0);
        QVERIFY(!documentsBar->isHidden());
        m_world.deletedListingFails = false;
        // Refresh repeats the revisions request for that document and restores the same count.
        documentsBar->refreshButton()->click();
        QCOMPARE(Revisions(*m_wizard)->count(), revisions);
        QVERIFY(documentsBar->isHidden());

        // The folder page: a subfolder that cannot be listed leaves the
        // folder shown with its rows, under the bar.
        m_wizard->findChild<QRadioButton*>(QStringLiteral("selectedFolderRadioButton"))->setChecked(true);
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 2);
        auto* foldersBar = m_wizard->currentPage()->findChild<OutOfDateBar*>();
        QVERIFY(foldersBar);
        QVERIFY(foldersBar->isHidden());
        QCOMPARE(Folders(*m_wizard)->count(), 2);
        m_world.folderListingFails = true;
        // Opening A under a failing folder listing keeps A and C on display beneath the bar.
        ClickItem(Folders(*m_wizard), 0, true);
        QCOMPARE(Folders(*m_wizard)->count(), 2);
        QCOMPARE(Folders(*m_wizard)->item(0)->text(), QStringLiteral("A"));
        QVERIFY(!foldersBar->isHidden());
        QCOMPARE(foldersBar->text(), failed);
        m_world.folderListingFails = false;
        // Refresh brings back HOME's two children and hides the bar; opening A then shows B.
        foldersBar->refreshButton()->click();
        QVERIFY(foldersBar->isHidden());
        QCOMPARE(Folders(*m_wizard)->count(), 2);
        ClickItem(Folders(*m_wizard), 0, true);
        QCOMPARE(Folders(*m_wizard)->count(), 1);
        QCOMPARE(Folders(*m_wizard)->item(0)->text(), QStringLiteral("B"));

        // Coming back to the page under a failed listing keeps what it showed.
        m_wizard->back();
        // Re-entering page 2 lists again under a failing folder listing, which keeps B and shows
        // the bar.
        m_world.folderListingFails = true;
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), 2);
        QCOMPARE(Folders(*m_wizard)->count(), 1);
        QVERIFY(!foldersBar->isHidden());
    }

    void lookUpsTrustOnlyOneFolder()
    {
        // Twin is a second child of HOME. An id look-up for A still names only A, because the
        // world matches by the id asked.
        m_world.addFolder(40, HOME, "Twin");
        QCOMPARE(RestoreDocumentWizard::GetFolder(FOLDER_A).folder_name(), std::string("A"));
        // An unknown id gives a folder with an empty name.
        QCOMPARE(RestoreDocumentWizard::GetFolder(77).folder_name(), std::string());
        // A server that returns two records for one id is not believed.
        m_server->respond([](const ScriptedExchange::Sent&, std::string& bytes) {
            kvis::data::SelectFolderReply reply;
            reply.add_folder()->set_folder_name("One");
            reply.add_folder()->set_folder_name("Two");
            bytes = reply.SerializeAsString();
            return true;
        });
        // Two records for one id give the same empty result as none.
        QCOMPARE(RestoreDocumentWizard::GetFolder(FOLDER_A).folder_name(), std::string());
    }

    void theConfirmationNeedsACompleteChoice_data()
    {
        QTest::addColumn<int>("homeFolderId");
        QTest::addColumn<int>("folderId");
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QString>("text");
        // Home folder rows: folder id HOME, or id 0 when the user has no home folder, is shown as
        // the Home Folder even without a name.
        QTest::newRow("home folder without a name")
            << HOME << HOME << "" << true << "Click Finish to restore 'Plan' (revision 2024-05-02 07:00:00) in the 'Home Folder' folder.";
        QTest::newRow("no home folder, folder 0")
            << 0 << 0 << "" << true << "Click Finish to restore 'Plan' (revision 2024-05-02 07:00:00) in the 'Home Folder' folder.";
        // With a home folder set, 0 is not it, and a nameless folder cannot be confirmed, so the
        // text is empty.
        QTest::newRow("folder 0 is not the home folder") << HOME << 0 << "" << true << "";
        QTest::newRow("another folder without a name") << HOME << 40 << "" << true << "";
        // A missing sys_period leaves the revision blank, yet the choice is still confirmed.
        QTest::newRow("no period")
            << HOME << 40 << "Twin" << false << "Click Finish to restore 'Plan' (revision ) in the 'Twin' folder.";
    }

    void theConfirmationNeedsACompleteChoice()
    {
        QFETCH(int, homeFolderId);
        QFETCH(int, folderId);
        QFETCH(QString, folderName);
        QFETCH(bool, period);
        QFETCH(QString, text);
        // Logs on again, replacing init's user, so the row's home folder applies.
        LogOn(homeFolderId);
        kvis::data::Document document = Revision(2, "Plan", HOME, "2024-05-02 07:00:00", "2024-05-09 18:00:00");
        if (!period)
            document.clear_sys_period();
        // The choice is set on the wizard directly, without the pages. The confirmation page is
        // initialized by hand, since the wizard stands on page 1.
        m_wizard->setDocument(document);
        m_wizard->setDocumentFolderId(folderId);
        m_wizard->setDocumentFolderName(folderName);
        auto* confirmation = qobject_cast<RestoreDocumentConfirmationWizardPage*>(m_wizard->page(3));
        confirmation->initializePage();
        QCOMPARE(m_wizard->findChild<QTextEdit*>(QStringLiteral("confirmationTextEdit"))->toPlainText(), text);
        // validatePage accepts exactly when the confirmation text is non-empty.
        QCOMPARE(confirmation->validatePage(), !text.isEmpty());
    }

private:
    // Installed in initTestCase, so it must live as long as the test object.
    QTranslator m_translator;
    // Read by the server's responder through this on every request.
    World m_world;
    std::unique_ptr<ScopedTimeZone> m_zone;
    std::unique_ptr<ScopedClock> m_clock;
    std::unique_ptr<ScriptedExchange> m_server;
    std::unique_ptr<RestoreDocumentWizard> m_wizard;
};

// Creates the application and runs every private slot as a test, calling init before and cleanup
// after each test function and running the _data slots for their rows.
QTEST_MAIN(RestoreDocumentWizardTest)
#include "restoredocumentwizard_test.moc"
