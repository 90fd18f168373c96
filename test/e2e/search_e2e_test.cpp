// The search dialogs and the restore wizard end to end: the whole client bus,
// started as the program starts it, the real log-on dialog and the real
// dispatcher against the stand-in server on 127.0.0.1, every dialog opened
// from the window a user opens it from: the document browser's Search for a
// folder and for a folder key (the documents chosen open in editors), the
// message browser's Search Messages (the letter chosen opens in the reader),
// the browser's Delete and the console's Tools menu for the restore.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QWizard>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractsearcheditor.h"
#include "abstractviewwindow.h"
#include "consoleview.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "e2eclient.h"
#include "folderdocumentsearchdialog.h"
#include "folderkeydocumentsearchdialog.h"
#include "messagebrowsersidepanetreewidget.h"
#include "messagebrowserview.h"
#include "messagechannel.h"
#include "messagereaderview.h"
#include "messagesearchdialog.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "registry.h"
#include "outofdatebar.h"
#include "restoredocumentwizard.h"
#include "scopedclock.h"
#include "searchtableview.h"
#include "standinserver.h"
#include "temporarysettings.h"

using e2e::Click;
using e2e::DoubleClick;
using e2e::Named;
using e2e::Texts;
using e2e::Windows;
using testing_support::ModalDriver;

namespace {

// Searches the whole tree under parent for a T with that object name. A missing child stops the
// run with its name instead of returning null, so callers use the result directly.
template <class T>
T* Child(QObject* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

// One criteria row as a user fills it: subject, predicate, then the text
// (typed, left with Tab) or the date.
struct Criterion
{
    // These are indexes set on the row's subject and predicate combo boxes.
    int subject;
    int predicate;
    QString text;
    // A valid date makes Fill set the row's date edit instead of typing text. Rows with text pass
    // {}, which is an invalid QDate.
    QDate date;
};

} // namespace

// This lets QTest data columns and QFETCH carry a vector of criteria.
Q_DECLARE_METATYPE(std::vector<Criterion>)

namespace {

// Fills criterion i into row i of the dialog's search table, adding rows as needed. Rows beyond
// the vector's size are left as they are.
void Fill(QDialog* dialog, const std::vector<Criterion>& criteria)
{
    // Typing, and the focus leaving a text that commits it, need the window
    // that has the keyboard; over a browser the offscreen platform does not
    // always hand it over on request.
    dialog->activateWindow();
    // If the dialog does not become active in time, or reports it is not active, it is made the
    // active window by force.
    if (!QTest::qWaitForWindowActive(dialog) || !dialog->isActiveWindow())
        QApplication::setActiveWindow(dialog);
    SearchTableView* view = Child<SearchTableView>(dialog, QStringLiteral("searchTableView"));
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const int row = static_cast<int>(i);
        // One header click is made per missing row. The index-widget lookup below stops the run if
        // that click did not add the row.
        if (row >= view->model()->rowCount()) {
            // The "+" header adds a row.
            QHeaderView* header = view->horizontalHeader();
            // The click lands five pixels into the first section, halfway down the header.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        }
        // Each row's editor sits as the index widget in column 0.
        auto* editor = qobject_cast<AbstractSearchEditor*>(view->indexWidget(view->model()->index(row, 0)));
        if (!editor)
            qFatal("no editor on row %d", row);
        Child<QComboBox>(editor, QStringLiteral("subjectComboBox"))->setCurrentIndex(criteria[i].subject);
        Child<QComboBox>(editor, QStringLiteral("predicateComboBox"))->setCurrentIndex(criteria[i].predicate);
        if (criteria[i].date.isValid()) {
            Child<QDateEdit>(editor, QStringLiteral("dateEdit"))->setDate(criteria[i].date);
        } else {
            QLineEdit* text = Child<QLineEdit>(editor, QStringLiteral("textLineEdit"));
            text->setFocus();
            // The text is typed key by key, as a user types it, then Tab moves the focus on.
            QTest::keyClicks(text, criteria[i].text);
            QTest::keyClick(text, Qt::Key_Tab);
        }
    }
}

// Returns the dialog's standard button of that kind from the box named buttonBox, or null if the
// box has none.
QPushButton* Button(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    return Child<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(which);
}

// Yields one string per row, empty where the cell has no item, so the list's length always equals
// rowCount.
QStringList Column(QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

void ClickRow(QTableWidget* table, const QString& name)
{
    // Matches exact text in any column. The first match is clicked at its centre, and no match
    // stops the run.
    const QList<QTableWidgetItem*> found = table->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(name));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(found.first()).center());
}

// Names and texts of the document editors open now, sorted by name.
QStringList OpenDocuments()
{
    QStringList open;
    for (DocumentEditorView* editor : Windows<DocumentEditorView>())
        open << editor->windowTitle().section(QStringLiteral(" ["), 0, 0) + QLatin1Char('|')
                    + editor->editor()->toPlainText();
    // The list is sorted because the order of open windows is not fixed.
    open.sort();
    return open;
}

} // namespace

// init gives each test fresh settings, a clock, a client and a log-on. cleanup closes the windows
// the tests opened before the client goes.
class SearchEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(e2e::PrepareProcess(m_catalogue)); }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // Deletions and the wizard's period are stamped by one clock, which
        // the test moves on between them.
        m_clock = std::make_unique<testing_support::ScopedClock>(
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
        m_client = std::make_unique<e2e::RunningClient>();
        m_console = m_client->console;
        QVERIFY(m_console);
        // Both the log-on call and the console's own state must report success before any test
        // runs.
        QVERIFY(e2e::LogOn(m_console, m_client->server().port()));
        QVERIFY(m_console->isLoggedOn());
    }

    void cleanup()
    {
        ModalDriver driver; // an editor closing might ask
        // The windows are gathered first as QPointers. Deleting one may delete others, whose
        // pointers then turn null, and delete on null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<DocumentBrowserView*>(widget) || qobject_cast<DocumentEditorView*>(widget)
                || qobject_cast<MessageBrowserView*>(widget) || qobject_cast<MessageReaderView*>(widget))
                windows << widget;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // The client goes after its windows, then the clock and the settings, in reverse of init.
        m_client.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void searchTheDemoTreeAndOpenTwoResults_data()
    {
        QTest::addColumn<std::vector<Criterion>>("criteria");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("found");
        // found holds the names expected in the results table. When it has two or more, its first
        // two are clicked and must open.
        QTest::newRow("name equal") << std::vector<Criterion>{{0, 0, "Welcome", {}}} << false
                                    << QStringList{"Welcome"};
        QTest::newRow("name like, subfolders") << std::vector<Criterion>{{0, 2, "%report", {}}} << true
                                               << QStringList{"Quarterly report", "Annual report"};
        // This is the same criterion as the row above, but without subfolders: nothing is found,
        // so nothing opens.
        QTest::newRow("name like, home only") << std::vector<Criterion>{{0, 2, "%report", {}}} << false
                                              << QStringList{};
        QTest::newRow("content, subfolders") << std::vector<Criterion>{{1, 0, "review", {}}} << true
                                             << QStringList{"Annual report"};
        // Two criteria make the test click the Any radio button.
        QTest::newRow("created from today, or any name like R%")
            << std::vector<Criterion>{{2, 5, "", QDate::currentDate()}, {0, 2, "R%", {}}} << false
            << QStringList{"Welcome", "Read me"};
    }

    // From the browser's Search with the home folder chosen; two results
    // chosen open in two editors.
    void searchTheDemoTreeAndOpenTwoResults()
    {
        QFETCH(std::vector<Criterion>, criteria);
        QFETCH(bool, subfolders);
        QFETCH(QStringList, found);
        // More than one criterion selects the Any radio button.
        const bool any = criteria.size() > 1;
        DocumentBrowserView* browser = e2e::OpenBrowser(m_console);
        // The folder chosen in the side pane is the one searched, and the dialog's title names it.
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        ModalDriver driver;
        QStringList listed;
        QString title;
        // The callback runs when the dialog shows modally, inside trigger() below. Results are
        // copied into locals and checked after the dialog has closed.
        driver.answer<FolderDocumentSearchDialog>([&](FolderDocumentSearchDialog* shown) {
            title = shown->windowTitle();
            Fill(shown, criteria);
            if (subfolders)
                QTest::mouseClick(Child<QCheckBox>(shown, QStringLiteral("searchSubfoldersCheckBox")), Qt::LeftButton);
            if (any)
                QTest::mouseClick(Child<QRadioButton>(shown, QStringLiteral("anyRadioButton")), Qt::LeftButton);
            // Apply searches and keeps the dialog open, so the table can be read before leaving.
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            listed = Column(table, 0);
            // Ok, with two rows clicked, opens them. Fewer rows or fewer expected names close the
            // dialog instead, as with "name equal" and its single result.
            if (table->rowCount() >= 2 && found.size() >= 2) {
                ClickRow(table, found[0]);
                ClickRow(table, found[1]);
                QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
            } else {
                QTest::mouseClick(Button(shown, QDialogButtonBox::Close), Qt::LeftButton);
            }
        });
        QAction* search = Named(browser, QStringLiteral("Search..."));
        QVERIFY(search->isEnabled());
        search->trigger();
        // pending() of 0 means the answer ran. unexpected() lists the dialogs shown that had no
        // answer, and it is printed when the check fails.
        QVERIFY2(driver.pending() == 0 && driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        // Both lists are sorted, so the check ignores the order of the rows the server returned.
        listed.sort();
        QStringList expected = found;
        expected.sort();
        QCOMPARE(listed, expected);
        QCOMPARE(title, QStringLiteral("Search for Documents in 'Home Folder'"));
        if (found.size() < 2) {
            // Close opens nothing, so no editor may exist.
            QVERIFY(Windows<DocumentEditorView>().isEmpty());
            return;
        }
        // Each chosen document opens whole, in its own editor.
        const QStringList open = OpenDocuments();
        QCOMPARE(open.size(), 2);
        QStringList names;
        for (const QString& entry : open) {
            names << entry.section(QLatin1Char('|'), 0, 0);
            // The text after | must not be empty: the editor holds the document's content, not
            // just its name.
            QVERIFY2(!entry.section(QLatin1Char('|'), 1).isEmpty(), qPrintable(entry));
        }
        // These are the first two expected names, the ones the dialog clicked, sorted like the
        // list from OpenDocuments.
        QStringList chosen = found.mid(0, 2);
        chosen.sort();
        QCOMPARE(names, chosen);
    }

    // A search the server does not answer, refuses, or answers unreadably, is
    // no "nothing found": the rows of the search before stay, under the bar
    // that says so; its Refresh searches again once the server answers.
    void aFailedSearchIsNotNothingFound_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("no answer") << int(standin::ReplyFault::NeverAnswer);
        QTest::newRow("wrong tag") << int(standin::ReplyFault::WrongTag);
        QTest::newRow("refused, empty payload") << int(standin::ReplyFault::RefusedEmpty);
        QTest::newRow("unreadable payload") << int(standin::ReplyFault::UnreadablePayload);
    }

    void aFailedSearchIsNotNothingFound()
    {
        QFETCH(int, fault);
        DocumentBrowserView* browser = e2e::OpenBrowser(m_console);
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        ModalDriver driver;
        QStringList before;
        QStringList failedRows;
        QString failedLine;
        QStringList listed;
        bool barGone = false;
        driver.answer<FolderDocumentSearchDialog>([&](FolderDocumentSearchDialog* shown) {
            Fill(shown, {{0, 0, "Welcome", {}}});
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            OutOfDateBar* bar = Child<OutOfDateBar>(shown, QStringLiteral("outOfDateBar"));
            // The first Apply runs with no fault and gives the rows that must survive the failed
            // search.
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            before = Column(table, 0);
            // The fault is armed only between the two searches and cleared before Refresh.
            m_client->server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 37));
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            failedRows = Column(table, 0);
            // The bar's text is taken only while it shows. A hidden bar leaves an empty string,
            // which fails the comparison below.
            failedLine = bar->isHidden() ? QString() : bar->text();
            m_client->server().clearFaults();
            // Refresh on the bar repeats the search now that the server answers, and it must hide
            // the bar.
            QTest::mouseClick(bar->refreshButton(), Qt::LeftButton);
            listed = Column(table, 0);
            barGone = bar->isHidden();
            QTest::mouseClick(Button(shown, QDialogButtonBox::Close), Qt::LeftButton);
        });
        Named(browser, QStringLiteral("Search..."))->trigger();
        QVERIFY2(driver.pending() == 0 && driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(before, QStringList{"Welcome"});
        QCOMPARE(failedRows, QStringList{"Welcome"});
        QCOMPARE(failedLine, QStringLiteral("The search could not be made on the server: what is listed, if anything, "
                                            "is left from an earlier search and does not show what matches now."));
        QCOMPARE(listed, QStringList{"Welcome"});
        QVERIFY(barGone);
    }

    // Ada gave the demo user a key to her folder "Papers" (the seed): opened
    // in the browser under Home Groups, its shortcut chosen, then Search.
    void searchThroughAnotherUsersFolderKeyAndOpenAKey()
    {
        DocumentBrowserView* browser = e2e::OpenBrowser(m_console);
        MainPaneListWidget* main = browser->mainPane();
        // The group, the user and her folder are each opened by double-click below Home Groups.
        Click(browser->sidePane(), QStringLiteral("Home Groups"));
        DoubleClick(main, QStringLiteral("Research"));
        DoubleClick(main, QStringLiteral("Lovelace, Ada"));
        DoubleClick(main, QStringLiteral("Papers"));
        const QStringList shortcuts = Texts(browser->sidePane());
        // Exactly one side-pane entry may mention Papers. Its full text is clicked, since the
        // shortcut's label may hold more than the folder's name.
        const QStringList papers = shortcuts.filter(QStringLiteral("Papers"));
        QVERIFY2(papers.size() == 1, qPrintable(shortcuts.join('|')));
        Click(browser->sidePane(), papers.first());

        ModalDriver driver;
        QStringList listed;
        QString title;
        kvis::data::DocumentKeys chosen;
        driver.answer<FolderKeyDocumentSearchDialog>([&](FolderKeyDocumentSearchDialog* shown) {
            title = shown->windowTitle();
            Fill(shown, {{0, 2, "Note%", {}}});
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            listed = Column(table, 0);
            ClickRow(table, QStringLiteral("Note G"));
            QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
            // The keys are read right after Ok, while the dialog object still exists inside the
            // callback.
            chosen = shown->selectedDocumentKeys();
        });
        QAction* search = Named(browser, QStringLiteral("Search..."));
        QVERIFY(search->isEnabled());
        search->trigger();
        QVERIFY2(driver.pending() == 0 && driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(listed, QStringList{"Note G"});
        QCOMPARE(title, QStringLiteral("Search for Documents in 'Papers'"));
        // The whole key was handed to the opener, which opened its document.
        QCOMPARE(chosen.document_key_size(), 1);
        // The key carries its security descriptor and names the demo user as its user.
        QVERIFY(chosen.document_key(0).has_document_key_security_descriptor());
        QCOMPARE(chosen.document_key(0).document_key_user().user_id(), m_client->demoId);
        // One editor is open, titled "Note G", and its text is "Note G.".
        QCOMPARE(OpenDocuments(), QStringList{"Note G|Note G."});
    }

    // Ada and Brook each wrote to the demo user (the seed); both subjects
    // start alike, so only the sender tells them apart. Searched from the
    // message browser with its root folder chosen.
    void searchMessagesBySubjectAndSenderAndOpenOne()
    {
        // Looked up by object name; a null result fails the test here instead of crashing it.
        QAction* open = m_console->findChild<QAction*>(QStringLiteral("messageBrowserAction"));
        QVERIFY(open && open->isEnabled());
        open->trigger();
        const QList<MessageBrowserView*> browsers = Windows<MessageBrowserView>();
        QCOMPARE(browsers.size(), 1);
        MessageBrowserView* browser = browsers.first();
        QTreeWidget* side = browser->sidePane();
        // Clicks the centre of the root item's row in the side pane.
        QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                          side->visualItemRect(browser->sidePane()->rootItem()).center());

        ModalDriver driver;
        QStringList senders;
        QStringList subjects;
        QString title;
        driver.answer<MessageSearchDialog>([&](MessageSearchDialog* shown) {
            title = shown->windowTitle();
            // Two rows are filled, and no radio button is clicked here, unlike the Any case of the
            // document search.
            Fill(shown, {{1, 2, "Notes on%", {}}, {0, 2, "Lovelace%", {}}});
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            // Column 0 carries the sender's display name and column 1 the subject.
            senders = Column(table, 0);
            subjects = Column(table, 1);
            ClickRow(table, QStringLiteral("Notes on the engine"));
            QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QAction* search = browser->findChild<QAction*>(QStringLiteral("searchMessagesAction"));
        QVERIFY(search && search->isEnabled());
        search->trigger();
        QVERIFY2(driver.pending() == 0 && driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(title, QStringLiteral("Search for Messages"));
        QCOMPARE(subjects, QStringList{"Notes on the engine"});
        QCOMPARE(senders, QStringList{"Lovelace, Ada Augusta"});
        // The letter found opens whole in the reader, as a received letter.
        const QList<MessageReaderView*> readers = Windows<MessageReaderView>();
        QCOMPARE(readers.size(), 1);
        // The reader's message holds the subject, the HTML body and the sender's first name as
        // checked below.
        const kvis::data::Message& opened = readers.front()->getMessage();
        QCOMPARE(opened.message_subject(), std::string("Notes on the engine"));
        QCOMPARE(opened.message_body(), std::string("<p>The engine might compose music.</p>"));
        QCOMPARE(opened.message_sender().user_first_name(), std::string("Ada"));
    }

    // Deleted in the browser as a user deletes it, restored from the Tools
    // menu into its old folder (the browser showing that folder lists it
    // again); the seed's deleted draft into a chosen folder; and a restore
    // into a folder that holds the name refused.
    void deleteThenRestoreFromTheToolsMenu()
    {
        standin::Store& store = m_client->server().store();
        // The demo user's home folder id, to match the restored document's folder.
        const int home = ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id();
        DocumentBrowserView* browser = e2e::OpenBrowser(m_console);
        MainPaneListWidget* main = browser->mainPane();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        // "Read me" is selected so that Delete acts on it.
        Click(main, QStringLiteral("Read me"));
        QString asked;
        {
            ModalDriver driver;
            driver.answer<QMessageBox>([&asked](QMessageBox* box) {
                // The confirmation's informative text names the document, and Ok confirms the
                // deletion.
                asked = box->informativeText();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            Named(browser, QStringLiteral("Delete"))->trigger();
            QVERIFY2(driver.pending() == 0 && driver.unexpected().isEmpty(),
                     qPrintable(driver.unexpected().join('\n')));
        }
        QCOMPARE(asked, QStringLiteral("Read me"));
        // No row is left in documents, and the browser's list no longer shows it.
        QVERIFY(store.query("SELECT 1 FROM documents WHERE document_name = 'Read me'").empty());
        QVERIFY(main->findItems(QStringLiteral("Read me"), Qt::MatchExactly).isEmpty());

        // An empty folder name sends the document back to its old folder.
        restore(QStringLiteral("Read me"), QString());
        QCOMPARE(m_console->statusBar()->currentMessage(), QStringLiteral("The document 'Read me' was restored."));
        const std::string demo = std::to_string(m_client->demoId);
        // The record comes back in the home folder, with the demo user as its user and its body
        // unchanged.
        QCOMPARE(store.query("SELECT document_folder_id, document_user_id, document_body FROM documents"
                             " WHERE document_name = 'Read me'"),
                 standin::Store::Rows({{std::to_string(home), demo, "<p>Everything here is made up.</p>"}}));
        QCOMPARE(main->findItems(QStringLiteral("Read me"), Qt::MatchExactly).size(), 1);

        // The seed's deleted draft goes into the home subfolder Reports.
        restore(QStringLiteral("Old draft"), QStringLiteral("Reports"));
        QCOMPARE(m_console->statusBar()->currentMessage(), QStringLiteral("The document 'Old draft' was restored."));
        // Reports' id is the first row and column as the store returns it, used in the expected
        // row below.
        const auto reports = store.query("SELECT folder_id FROM folders WHERE folder_name = 'Reports'");
        QCOMPARE(store.query("SELECT document_folder_id, document_user_id, document_body FROM documents"
                             " WHERE document_name = 'Old draft'"),
                 standin::Store::Rows({{reports[0][0], demo, "<p>The second draft.</p>"}}));
        // Not in the folder the browser shows.
        QVERIFY(main->findItems(QStringLiteral("Old draft"), Qt::MatchExactly).isEmpty());

        // "Read me" is back in the home folder: its old record cannot go there.
        m_console->statusBar()->clearMessage();
        // A second restore of "Read me" into its old folder, which now holds that name, must be
        // refused.
        const QString refusal = restore(QStringLiteral("Read me"), QString(), true);
        QCOMPARE(refusal, QStringLiteral("The selected folder already contains a document with the same name as"
                                         " the name of the document to be restored."));
        QVERIFY(m_console->statusBar()->currentMessage().isEmpty());
        // There is still exactly one "Read me": the refusal wrote nothing.
        QCOMPARE(store.query("SELECT count(*) FROM documents WHERE document_name = 'Read me'"),
                 standin::Store::Rows({{"1"}}));
    }

    // The restore wizard's listings under a refusal with an empty payload,
    // or bytes that do not parse: the deleted documents and the folders
    // shown stay, under the bar; Refresh lists again once the server answers.
    void aFailedRestoreListingKeepsItsRows_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("refused, empty payload") << int(standin::ReplyFault::RefusedEmpty);
        QTest::newRow("unreadable payload") << int(standin::ReplyFault::UnreadablePayload);
    }

    void aFailedRestoreListingKeepsItsRows()
    {
        QFETCH(int, fault);
        standin::StandinServer& server = m_client->server();
        QStringList listed, kept, relisted, folders, keptFolders, relistedFolders;
        QString documentsLine, foldersLine;
        bool documentsBarGone = false, foldersBarGone = false;
        ModalDriver driver;
        driver.answer<RestoreDocumentWizard>([&](RestoreDocumentWizard* wizard) {
            // Next leaves the first page; the documents listing is read on the page that follows.
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QTableWidget* documents = Child<QTableWidget>(wizard, QStringLiteral("documentsTableWidget"));
            // The bar is looked up on the current page: each page has a bar of the same name, and
            // a search over the whole wizard would return whichever it found first.
            OutOfDateBar* documentsBar = Child<OutOfDateBar>(wizard->currentPage(), QStringLiteral("outOfDateBar"));
            listed = Column(documents, 0);
            // Back and Next list the deleted documents again.
            server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 37));
            QTest::mouseClick(wizard->button(QWizard::BackButton), Qt::LeftButton);
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            kept = Column(documents, 0);
            documentsLine = documentsBar->isHidden() ? QString() : documentsBar->text();
            server.clearFaults();
            QTest::mouseClick(documentsBar->refreshButton(), Qt::LeftButton);
            relisted = Column(documents, 0);
            documentsBarGone = documentsBar->isHidden();

            // Choosing "Old draft" and the selected-folder radio button leads to the folder page,
            // which has a bar of its own.
            ClickRow(documents, QStringLiteral("Old draft"));
            QRadioButton* selected = Child<QRadioButton>(wizard, QStringLiteral("selectedFolderRadioButton"));
            QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(8, selected->height() / 2));
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QListWidget* folderList = Child<QListWidget>(wizard, QStringLiteral("folderListWidget"));
            OutOfDateBar* foldersBar = Child<OutOfDateBar>(wizard->currentPage(), QStringLiteral("outOfDateBar"));
            folders = Texts(folderList);
            const auto reports = folderList->findItems(QStringLiteral("Reports"), Qt::MatchExactly);
            if (reports.isEmpty())
                qFatal("no folder Reports");
            // The fault is armed just before Reports is clicked and double-clicked, so the listing
            // that follows fails.
            server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 40));
            const QPoint onReports = folderList->visualItemRect(reports.first()).center();
            QTest::mouseClick(folderList->viewport(), Qt::LeftButton, {}, onReports);
            QTest::mouseDClick(folderList->viewport(), Qt::LeftButton, {}, onReports);
            // The folder list must still show what it held before the failed listing.
            keptFolders = Texts(folderList);
            foldersLine = foldersBar->isHidden() ? QString() : foldersBar->text();
            server.clearFaults();
            QTest::mouseClick(foldersBar->refreshButton(), Qt::LeftButton);
            relistedFolders = Texts(folderList);
            foldersBarGone = foldersBar->isHidden();
            // Cancel ends the wizard without restoring anything.
            QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
        });
        // As in restore(), the clock moves a minute before the wizard opens.
        m_clock->advance(std::chrono::minutes(1));
        RestoreAction()->trigger();
        QVERIFY2(driver.pending() == 0 && driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        // The same message is expected on both pages under either fault.
        const QString failed =
            QStringLiteral("The listing could not be read from the server; what is shown may be incomplete.");
        QVERIFY(listed.contains(QStringLiteral("Old draft")));
        QCOMPARE(kept, listed);
        QCOMPARE(documentsLine, failed);
        QCOMPARE(relisted, listed);
        QVERIFY(documentsBarGone);
        QVERIFY(folders.contains(QStringLiteral("Reports")));
        QCOMPARE(keptFolders, folders);
        QCOMPARE(foldersLine, failed);
        QCOMPARE(relistedFolders, folders);
        QVERIFY(foldersBarGone);
    }

private:
    QAction* RestoreAction() const
    {
        // The Tools menu is matched by its text with the & mnemonic removed, so "&Tools" matches.
        // The item inside is matched by object name.
        for (QAction* menu : m_console->menuBar()->actions()) {
            if (!menu->menu() || menu->text().remove('&') != QStringLiteral("Tools"))
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->objectName() == QStringLiteral("restoreDocumentAction"))
                    return item;
            }
        }
        // Reached only when no Tools menu holds the item, and the run stops.
        qFatal("no Restore Document in the Tools menu");
        return nullptr;
    }

    // Runs the wizard from the Tools menu for the deleted document `name`,
    // into its old folder or into the subfolder of home named `folder`.
    // With `refused`, answers the warning, cancels and returns its text.
    QString restore(const QString& name, const QString& folder, bool refused = false)
    {
        // The action is looked up first, so a missing action stops the run before the clock moves.
        QAction* action = RestoreAction();
        // On the scripted clock, each restore comes a minute after whatever came before it.
        m_clock->advance(std::chrono::minutes(1));
        ModalDriver driver;
        QString warning;
        driver.answer<RestoreDocumentWizard>([&](RestoreDocumentWizard* wizard) {
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QTableWidget* documents = Child<QTableWidget>(wizard, QStringLiteral("documentsTableWidget"));
            ClickRow(documents, name);
            // With no folder, the radio button is left alone and the document goes back to its old
            // folder, as deleteThenRestoreFromTheToolsMenu checks.
            if (!folder.isEmpty()) {
                QRadioButton* selected = Child<QRadioButton>(wizard, QStringLiteral("selectedFolderRadioButton"));
                // On the indicator: the button is wider than its text.
                QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(8, selected->height() / 2));
                QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
                QListWidget* folders = Child<QListWidget>(wizard, QStringLiteral("folderListWidget"));
                // The folder must match by exact name; a missing folder stops the run.
                const auto items = folders->findItems(folder, Qt::MatchExactly);
                if (items.isEmpty())
                    qFatal("no folder %s", qPrintable(folder));
                QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(items.first()).center());
            }
            // On this path the Next below meets the warning, which the inner driver answers.
            // Cancel then ends the wizard, and return leaves only the callback.
            if (refused) {
                // A driver of its own: the outer one is busy answering the wizard.
                ModalDriver inner;
                inner.answer<QMessageBox>([&warning](QMessageBox* box) {
                    warning = box->text();
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                });
                QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
                QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
                return;
            }
            // Next goes to the last page, then Finish performs the restore.
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        // The wizard runs modally here; the callback above drives it to its end.
        action->trigger();
        // A wizard that never showed, or a box nobody expected, fails the test.
        if (driver.pending() != 0 || !driver.unexpected().isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("the restore of %1 went astray: %2")
                                        .arg(name, driver.unexpected().join('\n'))),
                         __FILE__, __LINE__);
        // The warning is empty unless the refused path caught one.
        return warning;
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    // These are unique pointers so init can make a new one for every test and cleanup can drop
    // them in order.
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<e2e::RunningClient> m_client;
    // A guarded pointer: it turns null if the console is destroyed, such as with its client.
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(SearchEndToEndTest)
#include "search_e2e_test.moc"
