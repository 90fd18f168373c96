// The document and user pickers against the stand-in server on 127.0.0.1.
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "datarole.h"
#include "guibasecatalogue.h"
#include "itemtype.h"
#include "messagedispatcher.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "outofdatebar.h"
#include "recordtables.h"
#include "registry.h"
#include "seed.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentsdialog.h"
#include "selectdocumentswidget.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "selectusersdialog.h"
#include "answeringexchange.h"
#include "selectuserswidget.h"
#include "standinserver.h"

namespace {

// Holds the text of every critical message logged while CaptureCriticals is the installed handler.
// init empties it before each test, so a test sees only its own messages.
QStringList CapturedCriticals;

// Installed by init and removed by cleanup. No message is passed on to the previous handler, so
// while a test runs all output is swallowed and only critical messages are kept for inspection.
void CaptureCriticals(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg)
        CapturedCriticals << message;
}

// Every widget of a layout, depth first, in layout order.
QList<QWidget*> WidgetsOf(QLayout* layout)
{
    // Nested layouts are flattened into one list, so the positions resolve reads count widgets
    // across every sub-layout in order. Items that hold neither a widget nor a layout, such as
    // spacer items, add nothing.
    QList<QWidget*> widgets;
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget())
            widgets << item->widget();
        else if (item->layout())
            widgets << WidgetsOf(item->layout());
    }
    return widgets;
}

// The pane's bar, taken out of the widgets so that the others keep their
// places.
OutOfDateBar* TakeBar(QList<QWidget*>& widgets)
{
    // Only the first bar in layout order is taken. The user picker holds a second bar after all
    // its other controls; it stays in the list and becomes the last entry, which
    // UserControls::resolve reads as lookupFailed.
    for (int index = 0; index < widgets.size(); ++index) {
        if (auto* bar = qobject_cast<OutOfDateBar*>(widgets[index])) {
            widgets.removeAt(index);
            return bar;
        }
    }
    // qFatal ends the test run, so the return below is not reached; it only satisfies the return
    // type.
    qFatal("the picker's layout holds no bar");
    return nullptr;
}

// Rows come in display order, so comparing with a literal list checks the picker's sort order as
// well as its contents.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Highlights the entries with these texts (a click toggles the highlight).
void Highlight(QListWidget* list, const QStringList& texts)
{
    // The selection is set directly rather than by clicking, so an entry that is already
    // highlighted stays highlighted. For duplicate texts only the first match is highlighted. A
    // failed QVERIFY2 returns from this helper only; the calling test goes on and fails on its own
    // later checks.
    for (const QString& text : texts) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        found.first()->setSelected(true);
    }
}

// The list's signal is emitted directly, so the picker's handler runs synchronously, with no mouse
// event, event loop or shown window. The text must match an entry exactly; otherwise a failure is
// recorded and nothing is emitted.
void DoubleClick(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    emit list->itemDoubleClicked(found.first());
}

// The controls of the document picker, found through the layout it hands out.
struct DocumentControls
{
    // Not owned here: a DocumentPicker's host or the dialog searched by ControlsOf owns it. Every
    // pointer in this struct is valid only while that owner lives.
    SelectDocumentsWidget* widget = nullptr;
    QToolButton* back = nullptr;
    QToolButton* home = nullptr;
    QToolButton* forward = nullptr;
    // The bar above the panes that reports a listing which was not read; TakeBar finds it before
    // the indices are counted.
    OutOfDateBar* bar = nullptr;
    QListWidget* folders = nullptr;
    QPushButton* include = nullptr;
    QPushButton* includeAll = nullptr;
    OutOfDateBar* lookupFailed = nullptr;
    QLabel* unselectedLabel = nullptr;
    QListWidget* unselected = nullptr;
    QPushButton* add = nullptr;
    QPushButton* addAll = nullptr;
    QLabel* selectedLabel = nullptr;
    QListWidget* selected = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* removeAll = nullptr;

    // Requires widget to be set. The indices are fixed, so any change to the picker's layout order
    // must be mirrored here. qobject_cast turns a control of the wrong type into a null pointer
    // rather than a mistyped one, so a shifted layout shows up as crashes or failed checks.
    void resolve()
    {
        QList<QWidget*> w = WidgetsOf(widget->getLayout());
        bar = TakeBar(w);
        // back, home, forward, folders, include, include all, heading, spacer,
        // candidates, add, add all, heading, spacer, chosen, remove, remove all
        if (w.size() != 16)
            qFatal("the document picker's layout holds %d widgets", int(w.size()));
        back = qobject_cast<QToolButton*>(w[0]);
        home = qobject_cast<QToolButton*>(w[1]);
        forward = qobject_cast<QToolButton*>(w[2]);
        folders = qobject_cast<QListWidget*>(w[3]);
        include = qobject_cast<QPushButton*>(w[4]);
        includeAll = qobject_cast<QPushButton*>(w[5]);
        unselectedLabel = qobject_cast<QLabel*>(w[6]);
        // Indices 7 and 12, the spacers named in the comment above, are skipped. That is why the
        // candidate list is w[8] and the chosen list is w[13].
        unselected = qobject_cast<QListWidget*>(w[8]);
        add = qobject_cast<QPushButton*>(w[9]);
        addAll = qobject_cast<QPushButton*>(w[10]);
        selectedLabel = qobject_cast<QLabel*>(w[11]);
        selected = qobject_cast<QListWidget*>(w[13]);
        remove = qobject_cast<QPushButton*>(w[14]);
        removeAll = qobject_cast<QPushButton*>(w[15]);
    }

    // The order matches the columns of Row and of the mode tables, so CheckModeRow can compare
    // button states by position.
    QList<QPushButton*> buttons() const { return {include, includeAll, add, addAll, remove, removeAll}; }
};

// The widget hosted by a plain window, as the key wizards host the user picker.
struct DocumentPicker : DocumentControls
{
    // A member, so it is built before the constructor body runs. It owns the SelectDocumentsWidget
    // created as its child and the controls it takes over, and it destroys them when the picker
    // goes out of scope.
    QWidget host;

    DocumentPicker()
    {
        widget = new SelectDocumentsWidget(&host);
        // Handing the widget's layout to host reparents every control in it to host, as
        // controlsThatNoHostTookGoWithTheWidget checks.
        host.setLayout(widget->getLayout());
        resolve();
    }
};

// findChild returns the first SelectDocumentsWidget below the dialog, so the dialog must contain
// one. The returned copy holds plain pointers into the dialog and must not outlive it.
DocumentControls ControlsOf(SelectDocumentsDialog& dialog)
{
    DocumentControls controls;
    controls.widget = dialog.findChild<SelectDocumentsWidget*>();
    controls.resolve();
    return controls;
}

struct UserControls
{
    // Same ownership as DocumentControls::widget: held by the host or the dialog, never by this
    // struct.
    SelectUsersWidget* widget = nullptr;
    QRadioButton* homeGroups = nullptr;
    QRadioButton* myGroups = nullptr;
    // The pane bar that reports an unread group listing; TakeBar removes it before the indices are
    // counted.
    OutOfDateBar* bar = nullptr;
    QListWidget* groups = nullptr;
    QPushButton* include = nullptr;
    QPushButton* includeAll = nullptr;
    // The second bar, which reports a group whose members could not be read. It sits last in the
    // layout.
    OutOfDateBar* lookupFailed = nullptr;
    QLabel* unselectedLabel = nullptr;
    QListWidget* unselected = nullptr;
    QPushButton* add = nullptr;
    QPushButton* addAll = nullptr;
    QLabel* selectedLabel = nullptr;
    QListWidget* selected = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* removeAll = nullptr;

    // Same precondition and fixed indices as for the document picker. This layout has no spacer
    // widgets, so the twelve named controls take w[0] to w[12] without gaps and the look-up bar
    // takes w[13].
    void resolve()
    {
        QList<QWidget*> w = WidgetsOf(widget->getLayout());
        bar = TakeBar(w);
        // home groups, my groups, groups, include, include all, heading,
        // candidates, add, add all, heading, chosen, remove, remove all, the
        // failed look-up bar
        if (w.size() != 14)
            qFatal("the user picker's layout holds %d widgets", int(w.size()));
        homeGroups = qobject_cast<QRadioButton*>(w[0]);
        myGroups = qobject_cast<QRadioButton*>(w[1]);
        groups = qobject_cast<QListWidget*>(w[2]);
        include = qobject_cast<QPushButton*>(w[3]);
        includeAll = qobject_cast<QPushButton*>(w[4]);
        unselectedLabel = qobject_cast<QLabel*>(w[5]);
        unselected = qobject_cast<QListWidget*>(w[6]);
        add = qobject_cast<QPushButton*>(w[7]);
        addAll = qobject_cast<QPushButton*>(w[8]);
        selectedLabel = qobject_cast<QLabel*>(w[9]);
        selected = qobject_cast<QListWidget*>(w[10]);
        remove = qobject_cast<QPushButton*>(w[11]);
        removeAll = qobject_cast<QPushButton*>(w[12]);
        lookupFailed = qobject_cast<OutOfDateBar*>(w[13]);
    }

    // Same column order as the document picker, so one Row type and one CheckModeRow serve both
    // pickers.
    QList<QPushButton*> buttons() const { return {include, includeAll, add, addAll, remove, removeAll}; }
};

// Hosts a SelectUsersWidget in a plain window, the same way DocumentPicker does; the host member
// owns the widget and, once given the layout, its controls.
struct UserPicker : UserControls
{
    QWidget host;

    UserPicker()
    {
        widget = new SelectUsersWidget(&host);
        host.setLayout(widget->getLayout());
        resolve();
    }
};

// Same contract as the document overload: the dialog must hold a SelectUsersWidget and must
// outlive the returned controls.
UserControls ControlsOf(SelectUsersDialog& dialog)
{
    UserControls controls;
    controls.widget = dialog.findChild<SelectUsersWidget*>();
    controls.resolve();
    return controls;
}

// "on", "off" or "-" (left alone) for each push button, as the pickers' mode
// tables give them: Include, Include All, Add, Add All, Remove, Remove All.
using Row = QStringList;

// Returns one flag per button, in the order given, so the result can be compared with a whole Row
// or with a list of six falses.
QList<bool> EnabledStates(const QList<QPushButton*>& buttons)
{
    QList<bool> states;
    for (const QPushButton* button : buttons)
        states << button->isEnabled();
    return states;
}

// Forces a known starting state, so that a mode which leaves a button alone can be told apart from
// one that sets it.
void SetEnabled(const QList<QPushButton*>& buttons, bool enabled)
{
    for (QPushButton* button : buttons)
        button->setEnabled(enabled);
}

// Enters the mode from an all-enabled and from an all-disabled start and
// checks that each button ends as its row says.
template <class Controls>
void CheckModeRow(Controls& picker, int mode, const Row& row)
{
    // Each mode is entered twice on the same picker: once after every button was enabled and once
    // after every button was disabled.
    for (const bool start : {true, false}) {
        SetEnabled(picker.buttons(), start);
        emit picker.widget->setMode(mode);
        const QList<bool> states = EnabledStates(picker.buttons());
        // Assumes the row has at least six cells; every row in both data tables has exactly six.
        for (int column = 0; column < 6; ++column) {
            // A "-" cell expects the start state, "on" expects enabled and "off" expects disabled.
            // For example, the modeNoFolders row off, off, "-", ... gives Add enabled after the
            // all-enabled start and disabled after the all-disabled start, while Include is
            // disabled both times.
            const bool expected = row[column] == QLatin1String("-") ? start : row[column] == QLatin1String("on");
            QVERIFY2(states[column] == expected,
                     qPrintable(QStringLiteral("mode %1, button %2, start %3").arg(mode).arg(column).arg(start)));
        }
    }
}

// Reads the exclusion list of a member listing request. Major opcode 50 carries a
// SelectUserRequest and 49 a SelectUserGroupUserRequest. Any other opcode, or a payload that does
// not parse, yields an empty vector, which memberListingsExcludeTheOwnIdFirstAndEveryExcludedUser
// rejects.
std::vector<int> ExcludedUserIds(const standin::ReceivedRequest& request)
{
    std::vector<int> ids;
    if (request.header.majorOpcode == 50) {
        kvis::data::SelectUserRequest select;
        if (select.ParseFromString(request.payload))
            ids.assign(select.exclude_user_id().begin(), select.exclude_user_id().end());
    } else if (request.header.majorOpcode == 49) {
        kvis::data::SelectUserGroupUserRequest select;
        if (select.ParseFromString(request.payload))
            ids.assign(select.exclude_user_id().begin(), select.exclude_user_id().end());
    }
    return ids;
}

// The credentials one session needs: the user id, the session id the server store created, and the
// key that logOnAs copies into the Cryptographer.
struct Account
{
    int userId = 0;
    int sessionId = 0;
    // Built by PickersTest::account as exactly 16 bytes, the number logOnAs copies.
    std::string key;
};

} // namespace

// initTestCase builds the server and its records once. QtTest calls init before, and cleanup
// after, every test function and every data row. The private slots run in their declared order.
class PickersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textsComeFromTheCatalogue();

    void documentModes_data();
    void documentModes();
    void documentPickerDoesNothingBeforeInit();
    void documentPickerInitListsTheHomeFolder();
    void documentListingsNameEveryExcludedDocument();
    void includingFoldersTakesThemOffTheList();
    void addingAnAlreadySelectedDocumentLeavesOneEntry();
    void removeReturnsTheDocumentWhileAnotherFolderIsShown();
    void backAndForwardWalkTheHistory();
    void doubleClickAfterBackKeepsTheForwardHistory();
    void aFailedFolderListingKeepsTheRowsAndSaysSoInThePane_data();
    void aFailedFolderListingKeepsTheRowsAndSaysSoInThePane();
    void aFailedBackStaysInTheCurrentFolder_data();
    void aFailedBackStaysInTheCurrentFolder();
    void aFolderWhoseDocumentsCannotBeReadStaysToBeIncluded_data();
    void aFolderWhoseDocumentsCannotBeReadStaysToBeIncluded();
    void aListingCutShortListsNothingOfIt();
    void documentDialogOkNeedsASelection();
    void documentDialogReturnsTheChosenRecordsSorted();

    void userModes_data();
    void userModes();
    void userPickerDoesNothingBeforeInit();
    void userPickerInitListsTheHomeGroupsSorted();
    void memberListingsExcludeTheOwnIdFirstAndEveryExcludedUser_data();
    void memberListingsExcludeTheOwnIdFirstAndEveryExcludedUser();
    void aUserInTwoGroupsIsListedOnce();
    void excludedUserGroupsAreNotListed();
    void addAllAndRemoveAllMoveEveryUser();
    void preselectedUsersSurviveInitAndReset();
    void aFailedHomeGroupListingKeepsItsRowsAndSaysSo_data();
    void aFailedHomeGroupListingKeepsItsRowsAndSaysSo();
    void aFailedUserGroupListingShowsNoHomeGroupsAndSaysSo_data();
    void aFailedUserGroupListingShowsNoHomeGroupsAndSaysSo();
    void aGroupWhoseMembersCannotBeReadStaysToBeIncluded_data();
    void aGroupWhoseMembersCannotBeReadStaysToBeIncluded();
    void includeSkipsEntriesOfAnUnknownType();
    void userDialogOkIsAlwaysEnabled();

    void thePickersListTheSeededRecords();
    void longListingsMoveEveryEntryOnce();
    void controlsThatNoHostTookGoWithTheWidget();

private:
    // Sets the session, key and registry user for the given account. The next init logs back on as
    // Pat.
    void logOnAs(const Account& account);
    // Creates a new server session on each call, so calling it twice for one user gives two
    // accounts with different session ids.
    Account account(int userId);
    // Always Pat's id, whichever account is logged on; only tests logged on as Pat compare against
    // it.
    int ownId() const { return m_pat.userId; }

    // Started once for the whole run. It records each request it receives, and tests arm reply
    // faults on it by major opcode.
    std::unique_ptr<standin::StandinServer> m_server;
    // Pat owns the folders, documents, group keys and user groups built in initTestCase. Every
    // test starts logged on as Pat.
    Account m_pat;
    // An account for the user that seed::Demo adds; used by thePickersListTheSeededRecords.
    Account m_demo;
    // Pat's folders and documents.
    int m_home = 0, m_alpha = 0, m_beta = 0, m_zeta = 0;
    // Ids of documents used as exclusions: Note lies in the home folder and Avocado in Alpha.
    int m_note = 0, m_avocado = 0;
    // Pat's colleagues and groups.
    int m_quinn = 0, m_rae = 0, m_sam = 0, m_xu = 0;
    // Pat's two user groups: Pals holds Quinn, Sam and Pat, and Solo holds only Sam.
    int m_pals = 0, m_solo = 0;
    // The handler that CaptureCriticals replaced in init; cleanup restores it.
    QtMessageHandler m_previousHandler = nullptr;
};

// The key is 15 fixed bytes followed by one byte taken from the user id, 16 bytes in all.
// createSession registers user, key and session with the server store, so the session id and key
// that logOnAs installs are the ones the server knows.
Account PickersTest::account(int userId)
{
    Account account;
    account.userId = userId;
    account.key = std::string("\x10\x21\x32\x43\x54\x65\x76\x87\x98\xa9\xba\xcb\xdc\xed\xfe", 15);
    account.key.push_back(static_cast<char>(userId));
    account.sessionId =
        m_server->store().createSession(userId, account.key, "2025-03-04T05:06:07", "2025-03-04 05:06:07").sessionId;
    return account;
}

// What a successful log-on leaves behind: the session key and id for the
// dispatcher and the user's record in the registry.
void PickersTest::logOnAs(const Account& account)
{
    // Copies exactly 16 bytes, which account always provides, and pairs them with that session's
    // id. findUser is dereferenced without a check, so the account's user must exist in the
    // server's store.
    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), account.key.data(), 16);
    MessageDispatcher::setSessionId(account.sessionId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(*m_server->store().findUser(account.userId));
}

// Runs once before any test. The English catalogue is installed before any picker is created, so
// textsComeFromTheCatalogue sees its texts.
void PickersTest::initTestCase()
{
    QVERIFY(guibase_testing::InstallEnglishCatalogue());
    m_server = std::make_unique<standin::StandinServer>();
    m_server->start();
    // From here on, every MessageDispatcher in the process talks to the local server on the port
    // it picked; the QCOMPARE confirms the port took.
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(m_server->port());
    QCOMPARE(MessageDispatcher::getServerPort(), int(m_server->port()));

    standin::RecordTables tables(m_server->store());
    // Adds a user whose password equals the login name and returns the new id.
    const auto person = [this](const char* name, const char* first, const char* middle, const char* last) {
        standin::UserAccount account;
        account.name = name;
        account.password = name;
        account.firstName = first;
        account.middleName = middle;
        account.lastName = last;
        return m_server->addUser(account);
    };
    const int pat = person("pat", "Pat", "", "Parker");
    m_quinn = person("quinn", "Quinn", "", "Quick");
    m_rae = person("rae", "Rae", "", "Ross");
    m_sam = person("sam", "Sam", "J.", "Stone");
    // This user has an empty first name; its entry in the member lists shows as an empty text and
    // sorts first, as later tests check by id.
    m_xu = person("xu", "", "", "Xu");
    // Gus belongs only to Ghosts. Pat holds no key to Ghosts, so neither the group nor Gus appears
    // in Pat's listings.
    const int ghostOwner = person("gus", "Gus", "", "Ghost");

    // A folder with the null parent id becomes Pat's home once setUserFolder records it.
    m_home = tables.insertFolder(pat, standin::UserAccount::NullId, "Pat");
    tables.setUserFolder(pat, m_home);
    // Zeta is inserted before Alpha, yet listings show Alpha first, so the picker's order comes
    // from sorting, not from insertion.
    m_zeta = tables.insertFolder(pat, m_home, "Zeta");
    m_alpha = tables.insertFolder(pat, m_home, "Alpha");
    // Beta lies inside Alpha. It is listed only after moving into Alpha, and Include All from home
    // does not reach it.
    m_beta = tables.insertFolder(pat, m_alpha, "Beta");
    tables.insertDocument(pat, m_home, "Memo");
    // Only this document has a body; documentPickerInitListsTheHomeFolder reads it back from the
    // list item.
    tables.insertDocument(pat, m_home, "Agenda", "", "<p>Agenda</p>");
    m_note = tables.insertDocument(pat, m_home, "Note");
    tables.insertDocument(pat, m_alpha, "Apple");
    m_avocado = tables.insertDocument(pat, m_alpha, "Avocado");
    // Banana lies in Beta, so it becomes a candidate only if Beta itself is included, which no
    // test does.
    tables.insertDocument(pat, m_beta, "Banana");
    tables.insertDocument(pat, m_zeta, "Zucchini");

    const int crew = tables.insertGroup("Crew");
    const int band = tables.insertGroup("Band");
    const int ghosts = tables.insertGroup("Ghosts");
    // Home groups: Crew holds Pat, Quinn and Rae; Band holds Sam and Xu; Ghosts holds Gus.
    for (int member : {pat, m_quinn, m_rae})
        tables.setUserGroup(member, crew);
    for (int member : {m_sam, m_xu})
        tables.setUserGroup(member, band);
    tables.setUserGroup(ghostOwner, ghosts);
    // Pat holds keys to Crew and Band only. The home group listing asks for Pat's group keys, so
    // Ghosts never appears.
    tables.insertGroupKey(crew, pat);
    tables.insertGroupKey(band, pat);
    // Pat's own user groups, listed under My Groups. Pals includes Pat, whom every member listing
    // leaves out.
    m_pals = tables.insertUserGroup(pat, "Pals");
    m_solo = tables.insertUserGroup(pat, "Solo");
    tables.insertUserGroupUser(m_pals, m_quinn);
    tables.insertUserGroupUser(m_pals, m_sam);
    tables.insertUserGroupUser(m_pals, pat);
    tables.insertUserGroupUser(m_solo, m_sam);

    // Sessions are made after the records exist. m_demo belongs to the user that seed::Demo adds
    // along with its own records.
    m_pat = account(pat);
    m_demo = account(standin::seed::Demo(*m_server));
}

// Pat is logged on again before every test because some tests log on as other users. Faults,
// recorded requests and captured criticals are cleared so each test counts only its own.
void PickersTest::init()
{
    logOnAs(m_pat);
    m_server->clearFaults();
    m_server->clearReceivedRequests();
    CapturedCriticals.clear();
    m_previousHandler = qInstallMessageHandler(CaptureCriticals);
}

// Restores the handler and disarms faults even when a test failed before clearing its own, so a
// fault cannot reach the next test.
void PickersTest::cleanup()
{
    qInstallMessageHandler(m_previousHandler);
    m_server->clearFaults();
}

// Checks the texts and fixed sizes that the pickers take from the installed catalogue, on both a
// dialog and a hosted widget.
void PickersTest::textsComeFromTheCatalogue()
{
    SelectDocumentsDialog documents(nullptr);
    QCOMPARE(documents.windowTitle(), QStringLiteral("Select Documents"));
    DocumentPicker picker;
    QCOMPARE(picker.unselectedLabel->text(), QStringLiteral("Unselected documents:"));
    QCOMPARE(picker.selectedLabel->text(), QStringLiteral("Selected documents:"));
    QStringList buttonTexts;
    for (QPushButton* button : picker.buttons())
        buttonTexts << button->text();
    const QStringList expected = {QStringLiteral("Include"), QStringLiteral("Include All"), QStringLiteral("Add"),
                                  QStringLiteral("Add All"), QStringLiteral("Remove"), QStringLiteral("Remove All")};
    QCOMPARE(buttonTexts, expected);
    // The back button carries only an arrow, with no text and no tooltip.
    QVERIFY(picker.back->text().isEmpty() && picker.back->toolTip().isEmpty());
    QCOMPARE(picker.back->arrowType(), Qt::LeftArrow);
    QCOMPARE(picker.forward->arrowType(), Qt::RightArrow);

    SelectUsersDialog users(nullptr);
    QCOMPARE(users.windowTitle(), QStringLiteral("Select Users"));
    UserPicker userPicker;
    QCOMPARE(userPicker.homeGroups->text(), QStringLiteral("Home Groups"));
    QCOMPARE(userPicker.myGroups->text(), QStringLiteral("My Groups"));
    QCOMPARE(userPicker.unselectedLabel->text(), QStringLiteral("Unselected users:"));
    QCOMPARE(userPicker.selectedLabel->text(), QStringLiteral("Selected users:"));
    buttonTexts.clear();
    for (QPushButton* button : userPicker.buttons())
        buttonTexts << button->text();
    QCOMPARE(buttonTexts, expected);
    for (QWidget* fixed : {static_cast<QWidget*>(userPicker.homeGroups), static_cast<QWidget*>(userPicker.myGroups),
                           static_cast<QWidget*>(userPicker.unselectedLabel),
                           static_cast<QWidget*>(userPicker.selectedLabel)}) {
        // The radio buttons and the headings are fixed at 20 pixels high.
        QCOMPARE(fixed->minimumHeight(), 20);
        QCOMPARE(fixed->maximumHeight(), 20);
        QCOMPARE(fixed->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
}

// One row per document mode. The mode value equals the row's index, which documentModes checks
// against the widget's constants.
void PickersTest::documentModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Row>("row");
    // Include, Include All, Add, Add All, Remove, Remove All
    QTest::newRow("modeStart") << 0 << Row{"off", "off", "off", "off", "off", "off"};
    QTest::newRow("modeNoFolders") << 1 << Row{"off", "off", "-", "-", "-", "-"};
    QTest::newRow("modeFolders") << 2 << Row{"-", "on", "off", "off", "-", "-"};
    QTest::newRow("modeNoFolderItemSelected") << 3 << Row{"off", "-", "-", "-", "-", "-"};
    QTest::newRow("modeFolderItemSelected") << 4 << Row{"on", "-", "-", "-", "-", "-"};
    QTest::newRow("modeFoldersIncluded") << 5 << Row{"off", "-", "-", "-", "-", "-"};
    QTest::newRow("modeAllFoldersIncluded") << 6 << Row{"off", "off", "-", "-", "-", "-"};
    QTest::newRow("modeNoUnselectedDocuments") << 7 << Row{"-", "-", "off", "off", "-", "-"};
    QTest::newRow("modeUnselectedDocuments") << 8 << Row{"-", "-", "off", "on", "-", "-"};
    QTest::newRow("modeNoUnselectedDocumentItemSelected") << 9 << Row{"-", "-", "off", "-", "-", "-"};
    QTest::newRow("modeUnselectedDocumentItemSelected") << 10 << Row{"-", "-", "on", "-", "-", "-"};
    QTest::newRow("modeNoSelectedDocuments") << 11 << Row{"-", "-", "-", "-", "off", "off"};
    QTest::newRow("modeSelectedDocuments") << 12 << Row{"-", "-", "-", "-", "-", "on"};
    QTest::newRow("modeNoSelectedDocumentItemSelected") << 13 << Row{"-", "-", "-", "-", "off", "-"};
    QTest::newRow("modeSelectedDocumentItemSelected") << 14 << Row{"-", "-", "-", "-", "on", "-"};
}

// Reads the mode constants in table order. Comparing ids[mode] with mode confirms that each
// constant's value equals its row index, so the raw int passed to setMode is the named mode.
void PickersTest::documentModes()
{
    QFETCH(int, mode);
    QFETCH(Row, row);
    DocumentPicker picker;
    const int ids[] = {picker.widget->modeStart,
                       picker.widget->modeNoFolders,
                       picker.widget->modeFolders,
                       picker.widget->modeNoFolderItemSelected,
                       picker.widget->modeFolderItemSelected,
                       picker.widget->modeFoldersIncluded,
                       picker.widget->modeAllFoldersIncluded,
                       picker.widget->modeNoUnselectedDocuments,
                       picker.widget->modeUnselectedDocuments,
                       picker.widget->modeNoUnselectedDocumentItemSelected,
                       picker.widget->modeUnselectedDocumentItemSelected,
                       picker.widget->modeNoSelectedDocuments,
                       picker.widget->modeSelectedDocuments,
                       picker.widget->modeNoSelectedDocumentItemSelected,
                       picker.widget->modeSelectedDocumentItemSelected};
    QCOMPARE(ids[mode], mode);
    CheckModeRow(picker, mode, row);
}

// Before init the dialog lists nothing and sends nothing. Ok stays disabled because nothing is
// chosen.
void PickersTest::documentPickerDoesNothingBeforeInit()
{
    SelectDocumentsDialog dialog(nullptr);
    const DocumentControls picker = ControlsOf(dialog);
    QCOMPARE(EnabledStates(picker.buttons()), QList<bool>(6, false));
    QCOMPARE(picker.folders->count() + picker.unselected->count() + picker.selected->count(), 0);
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(m_server->receivedRequests().empty());
}

// Exclusions must be added before init, since init sends them with its document listing.
void PickersTest::documentPickerInitListsTheHomeFolder()
{
    DocumentPicker picker;
    picker.widget->addExcludedDocument(m_note);
    // Checked before init, so the later focus check proves that init moved the focus to the folder
    // list.
    QVERIFY(picker.host.focusWidget() != picker.folders);
    picker.widget->init();

    // Alpha and Zeta are home's subfolders, and Beta, inside Alpha, is not shown. Note is
    // excluded, leaving Agenda and Memo as candidates.
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
    QCOMPARE(Texts(picker.unselected), (QStringList{"Agenda", "Memo"}));
    // Each item carries a type and the full record under its data role; include and add read these
    // back.
    QCOMPARE(picker.folders->item(0)->type(), int(FolderItem));
    QCOMPARE(picker.folders->item(0)->data(FolderDataRole).value<kvis::data::Folder>().folder_id(), m_alpha);
    QCOMPARE(picker.unselected->item(0)->type(), int(DocumentItem));
    QCOMPARE(picker.unselected->item(0)->data(DocumentDataRole).value<kvis::data::Document>().document_body(),
             std::string("<p>Agenda</p>"));
    QVERIFY(picker.includeAll->isEnabled());
    QVERIFY(!picker.include->isEnabled());
    QVERIFY(!picker.add->isEnabled());
    QVERIFY(!picker.addAll->isEnabled());
    QCOMPARE(picker.host.focusWidget(), static_cast<QWidget*>(picker.folders));

    // The listings ask for the home folder, and its documents less the excluded one.
    const auto requests = m_server->receivedRequests();
    // init sends exactly two requests: the folder listing (major opcode 40) and then the document
    // listing (37).
    QCOMPARE(requests.size(), std::size_t(2));
    kvis::data::SelectFolderRequest folders;
    QVERIFY(folders.ParseFromString(requests[0].payload));
    QCOMPARE(requests[0].header.majorOpcode, 40);
    QCOMPARE(folders.folder_parent_id(), m_home);
    kvis::data::SelectDocumentRequest documents;
    QVERIFY(documents.ParseFromString(requests[1].payload));
    QCOMPARE(requests[1].header.majorOpcode, 37);
    QCOMPARE(documents.document_folder_id(), m_home);
    QCOMPARE(std::vector<int>(documents.exclude_document_id().begin(), documents.exclude_document_id().end()),
             std::vector<int>{m_note});
}

// Every document listing, not only the first, sends the whole exclusion set, including an id such
// as 4242 that matches no document.
void PickersTest::documentListingsNameEveryExcludedDocument()
{
    DocumentPicker picker;
    const std::set<int> excluded = {m_note, m_avocado, 4242};
    for (int id : excluded)
        picker.widget->addExcludedDocument(id);
    picker.widget->init();
    // Include All takes home's subfolders Alpha and Zeta. The candidates become home's Agenda and
    // Memo, Alpha's Apple (Avocado is excluded) and Zeta's Zucchini, merged in sorted order. Beta
    // is not included, so Banana stays out.
    picker.widget->includeAll();
    QCOMPARE(Texts(picker.unselected), (QStringList{"Agenda", "Apple", "Memo", "Zucchini"}));

    int documentListings = 0;
    for (const auto& request : m_server->receivedRequests()) {
        if (request.header.majorOpcode != 37)
            continue;
        ++documentListings;
        kvis::data::SelectDocumentRequest select;
        QVERIFY(select.ParseFromString(request.payload));
        QCOMPARE(std::set<int>(select.exclude_document_id().begin(), select.exclude_document_id().end()), excluded);
    }
    QCOMPARE(documentListings, 3); // home, Alpha, Zeta
}

// Include takes only the highlighted folder and merges its documents into the sorted candidates:
// Zucchini joins Agenda, Memo and Note.
void PickersTest::includingFoldersTakesThemOffTheList()
{
    DocumentPicker picker;
    picker.widget->init();
    Highlight(picker.folders, {"Zeta"});
    QVERIFY(picker.include->isEnabled());
    picker.include->click();
    QCOMPARE(Texts(picker.folders), QStringList{"Alpha"});
    QCOMPARE(Texts(picker.unselected), (QStringList{"Agenda", "Memo", "Note", "Zucchini"}));
    // With nothing highlighted, Include turns off. Include All stays on because Alpha is still
    // listed.
    QVERIFY(!picker.include->isEnabled());
    QVERIFY(picker.includeAll->isEnabled());
    QVERIFY(picker.addAll->isEnabled());
    QVERIFY(!picker.add->isEnabled());

    // The last folder goes, so Include All turns off, and Alpha's Apple and Avocado join the
    // candidates.
    picker.includeAll->click();
    QCOMPARE(picker.folders->count(), 0);
    QVERIFY(!picker.includeAll->isEnabled());
    QCOMPARE(Texts(picker.unselected),
             (QStringList{"Agenda", "Apple", "Avocado", "Memo", "Note", "Zucchini"}));
}

// Calling addDocument twice with the same record keeps a single chosen entry.
void PickersTest::addingAnAlreadySelectedDocumentLeavesOneEntry()
{
    DocumentPicker picker;
    picker.widget->init();
    const auto agenda = picker.unselected->findItems("Agenda", Qt::MatchExactly).first()->data(DocumentDataRole);
    picker.widget->addDocument(agenda.value<kvis::data::Document>());
    picker.widget->addDocument(agenda.value<kvis::data::Document>());
    QCOMPARE(Texts(picker.selected), QStringList{"Agenda"});

    // Agenda is still a candidate after addDocument. Add, with Agenda and Memo highlighted,
    // chooses Memo, keeps one Agenda, and takes both off the candidates, leaving Note.
    Highlight(picker.unselected, {"Agenda", "Memo"});
    QVERIFY(picker.add->isEnabled());
    picker.add->click();
    QCOMPARE(Texts(picker.selected), (QStringList{"Agenda", "Memo"}));
    QCOMPARE(Texts(picker.unselected), QStringList{"Note"});
    QVERIFY(!picker.add->isEnabled());
    QVERIFY(picker.removeAll->isEnabled());

    // A relisting leaves out what is chosen.
    picker.widget->init();
    QCOMPARE(Texts(picker.unselected), QStringList{"Note"});
    // The chosen list comes through init unchanged.
    QCOMPARE(Texts(picker.selected), (QStringList{"Agenda", "Memo"}));
}

// Removing a document returns it to the candidates even though it does not belong to the folder
// now shown.
void PickersTest::removeReturnsTheDocumentWhileAnotherFolderIsShown()
{
    DocumentPicker picker;
    picker.widget->init();
    Highlight(picker.unselected, {"Memo"});
    picker.add->click();
    DoubleClick(picker.folders, "Alpha");
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"});
    QCOMPARE(picker.unselected->count(), 0); // every move empties the candidates

    Highlight(picker.selected, {"Memo"});
    QVERIFY(picker.remove->isEnabled());
    picker.remove->click();
    QCOMPARE(Texts(picker.unselected), QStringList{"Memo"});
    QCOMPARE(picker.selected->count(), 0);
    QVERIFY(!picker.remove->isEnabled());
    QVERIFY(!picker.removeAll->isEnabled());
    QVERIFY(picker.addAll->isEnabled());
}

// Walks home, Alpha, Beta, then back and forward along that history.
void PickersTest::backAndForwardWalkTheHistory()
{
    DocumentPicker picker;
    picker.widget->init();
    picker.back->click(); // only the current folder: nothing happens
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
    QCOMPARE(picker.unselected->count(), 3);

    DoubleClick(picker.folders, "Alpha");
    DoubleClick(picker.folders, "Beta");
    // Beta has no subfolders, so Include All turns off.
    QCOMPARE(picker.folders->count(), 0);
    QVERIFY(!picker.includeAll->isEnabled());

    // Each pair is a button and the folder list expected after clicking it. Back and forward leave
    // the candidate pane empty at every step, even on reaching home.
    const std::vector<std::pair<QToolButton*, QStringList>> steps = {
        {picker.back, {"Beta"}},
        {picker.back, {"Alpha", "Zeta"}},
        {picker.back, {"Alpha", "Zeta"}}, // nothing before home
        {picker.forward, {"Beta"}},
        {picker.forward, {}},
        {picker.forward, {}}, // nothing after B
    };
    // Numbers each step for the failure message.
    int step = 0;
    for (const auto& [button, folders] : steps) {
        m_server->clearReceivedRequests();
        button->click();
        QVERIFY2(Texts(picker.folders) == folders, qPrintable(QString::number(step)));
        QCOMPARE(picker.unselected->count(), 0);
        ++step;
    }

    // Home starts over: forward has nowhere to go.
    picker.back->click();
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"});
    // Home lists home's folders again and, as the next check shows, drops the forward history, so
    // forward then sends no request.
    picker.home->click();
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
    m_server->clearReceivedRequests();
    picker.forward->click();
    QVERIFY(m_server->receivedRequests().empty());
}

// After back from Alpha, double-clicking Zeta puts Zeta behind the current position and keeps
// Alpha ahead as forward history.
void PickersTest::doubleClickAfterBackKeepsTheForwardHistory()
{
    DocumentPicker picker;
    picker.widget->init();
    DoubleClick(picker.folders, "Alpha");
    picker.back->click();
    DoubleClick(picker.folders, "Zeta");
    QCOMPARE(picker.folders->count(), 0);
    picker.forward->click();
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"}); // Alpha, current before the back step
    picker.back->click();
    QCOMPARE(picker.folders->count(), 0); // Zeta
}

// The faults under which a listing is not read: no reply, the server's
// refusal with an empty payload, and (0, 0) with bytes that do not parse.
void AddListingFaults()
{
    // Shared by four _data functions. The column is an int because the tests read it with
    // QFETCH(int) and convert it back to ReplyFault.
    QTest::addColumn<int>("fault");
    // Each row's name describes the fault that its ReplyFault value arms.
    QTest::newRow("no reply") << int(standin::ReplyFault::WrongTag);
    QTest::newRow("refused, empty payload") << int(standin::ReplyFault::RefusedEmpty);
    QTest::newRow("unreadable payload") << int(standin::ReplyFault::UnreadablePayload);
}

// Same three fault rows as the other listing tests.
void PickersTest::aFailedFolderListingKeepsTheRowsAndSaysSoInThePane_data()
{
    AddListingFaults();
}

// A listing that was not read is no empty folder: the picker stays in the
// folder it shows, with its rows, and says so above them until a listing is
// read.
void PickersTest::aFailedFolderListingKeepsTheRowsAndSaysSoInThePane()
{
    // Moving into Alpha first gives a folder whose rows (Beta) and empty candidate pane must both
    // be kept.
    QFETCH(int, fault);
    DocumentPicker picker;
    picker.widget->init();
    DoubleClick(picker.folders, "Alpha");
    const QStringList candidates = Texts(picker.unselected);
    Highlight(picker.folders, {"Beta"});
    QVERIFY(picker.bar->isHidden());

    // Arms the fault for replies to major opcode 40, the folder listing request seen in
    // documentPickerInitListsTheHomeFolder.
    m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 40));
    DoubleClick(picker.folders, "Beta");
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"});
    QCOMPARE(Texts(picker.unselected), candidates);
    QVERIFY(!picker.bar->isHidden());
    QCOMPARE(picker.bar->text(), OutOfDateBar::listingNotReadText());
    // Include All stays on because Beta is still listed.
    QVERIFY(picker.includeAll->isEnabled());

    // Refresh lists the folder shown (Alpha) again.
    m_server->clearFaults();
    // Refresh relists the folder still shown, Alpha, whose only subfolder is Beta, and hides the
    // bar.
    picker.bar->refreshButton()->click();
    QVERIFY(picker.bar->isHidden());
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"});
    // Beta did not become current: back leads from Alpha to home.
    picker.back->click();
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
}

// A reply whose bytes end inside a record is a failed listing: no record read
// before the cut reaches the list.
void PickersTest::aListingCutShortListsNothingOfIt()
{
    DocumentPicker picker;
    picker.widget->init();
    const QStringList before = Texts(picker.unselected);
    bool cut = false;
    // Held in an optional so the exchange can be ended with reset before the checks; the second
    // Include then goes through unmodified.
    std::optional<testing_support::AnsweringExchange> peer;
    // Each request is passed to a MessageDispatcher and its reply returned. For document listings
    // (opcode 37), the reply loses its last byte and cut is set. A failed dispatch makes the
    // lambda return false.
    peer.emplace([&cut](int majorOpcode, int minorOpcode, const std::string& request, std::string& reply) {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
        if (!dispatcher.dispatch())
            return false;
        reply = dispatcher.getReply();
        if (majorOpcode == 37 && reply.size() > 1) {
            reply.pop_back();
            cut = true;
        }
        return true;
    });
    Highlight(picker.folders, {"Zeta"});
    picker.include->click();
    peer.reset();
    // cut proves that the Include's document listing went through the lambda.
    QVERIFY(cut);
    // None of Zeta's documents reaches the candidates; they stay Agenda, Memo and Note.
    QCOMPARE(Texts(picker.unselected), before);

    // Another folder's listing, whole, is read again.
    Highlight(picker.folders, {"Alpha"});
    picker.include->click();
    // A whole reply for Alpha adds Apple and Avocado.
    QVERIFY(picker.unselected->count() > before.size());
}

void PickersTest::aFailedBackStaysInTheCurrentFolder_data()
{
    AddListingFaults();
}

void PickersTest::aFailedBackStaysInTheCurrentFolder()
{
    QFETCH(int, fault);
    DocumentPicker picker;
    picker.widget->init();
    DoubleClick(picker.folders, "Alpha");
    DoubleClick(picker.folders, "Beta");

    // The fault on opcode 40 makes the back step's listing of Alpha fail.
    m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 40));
    picker.back->click(); // Alpha's listing fails: still in Beta
    m_server->clearFaults();
    // Still in Beta, which has no subfolders, and the bar is visible.
    QCOMPARE(picker.folders->count(), 0);
    QVERIFY(!picker.bar->isHidden());

    // The failed back step was not spent. The next back reaches Alpha and hides the bar, the one
    // after reaches home, and forward returns to Alpha.
    picker.back->click();
    QVERIFY(picker.bar->isHidden());
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"}); // Alpha
    picker.back->click();
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
    picker.forward->click();
    QCOMPARE(Texts(picker.folders), QStringList{"Beta"});
}

void PickersTest::aFolderWhoseDocumentsCannotBeReadStaysToBeIncluded_data()
{
    AddListingFaults();
}

void PickersTest::aFolderWhoseDocumentsCannotBeReadStaysToBeIncluded()
{
    QFETCH(int, fault);
    DocumentPicker picker;
    picker.widget->init();
    const QStringList candidates = Texts(picker.unselected);
    // The fault on opcode 37 fails the document listing that Include sends for Zeta.
    m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 37));
    Highlight(picker.folders, {"Zeta"});
    picker.include->click();
    m_server->clearFaults();
    // Zeta stays listed, the candidates are unchanged, and the bar reports the failure.
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
    QCOMPARE(Texts(picker.unselected), candidates);
    QVERIFY(!picker.bar->isHidden());
    // Still highlighted, it can be included again at once.
    QVERIFY(picker.include->isEnabled());

    // With the fault cleared, the same Include succeeds: Zeta leaves the folders and Zucchini
    // becomes a candidate.
    picker.include->click();
    QCOMPARE(Texts(picker.folders), QStringList{"Alpha"});
    QVERIFY(Texts(picker.unselected).contains(QStringLiteral("Zucchini")));
}

// Ok follows whether anything is chosen. It is off while the chosen list is empty and on once a
// document is added, including after Reset.
void PickersTest::documentDialogOkNeedsASelection()
{
    SelectDocumentsDialog dialog(nullptr);
    const DocumentControls picker = ControlsOf(dialog);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QPushButton* reset = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Reset);

    dialog.setUserId(m_pat.userId);
    dialog.init();
    QVERIFY(!ok->isEnabled());
    Highlight(picker.unselected, {"Memo"});
    QVERIFY(!ok->isEnabled()); // highlighting is not choosing
    picker.add->click();
    QVERIFY(ok->isEnabled());

    DoubleClick(picker.folders, "Alpha");
    // Reset relists home and keeps the chosen documents.
    reset->click();
    QCOMPARE(Texts(picker.folders), (QStringList{"Alpha", "Zeta"}));
    QCOMPARE(Texts(picker.selected), QStringList{"Memo"});
    QVERIFY(ok->isEnabled());
    m_server->clearReceivedRequests();
    picker.back->click(); // reset forgot the history
    QVERIFY(m_server->receivedRequests().empty());

    // Remove All empties the chosen list, which turns Ok, Remove and Remove All off.
    picker.removeAll->click();
    QVERIFY(!ok->isEnabled());
    QVERIFY(!picker.remove->isEnabled());
    QVERIFY(!picker.removeAll->isEnabled());
    Highlight(picker.unselected, {"Note"});
    picker.add->click();
    QVERIFY(ok->isEnabled());
}

void PickersTest::documentDialogReturnsTheChosenRecordsSorted()
{
    SelectDocumentsDialog dialog(nullptr);
    const DocumentControls picker = ControlsOf(dialog);
    // Note is excluded before init, so it never becomes a candidate.
    dialog.addExcludedDocument(m_note);
    dialog.init();

    // The driver's callback runs once the dialog is shown modally and must close it. exec then
    // returns Accepted, and unexpected() must report nothing.
    testing_support::ModalDriver driver;
    driver.answer<SelectDocumentsDialog>([&picker](SelectDocumentsDialog* shown) {
        // Include All brings in Alpha's and Zeta's documents, Add All chooses all five candidates,
        // and Ok accepts.
        picker.includeAll->click();
        picker.addAll->click();
        shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(driver.unexpected(), QStringList());

    // The result holds full records, each with Pat's user id and a creation date, sorted by name:
    // Agenda, Apple, Avocado, Memo, Zucchini. Note was excluded, and Banana lies in Beta, which
    // was not included.
    const kvis::data::Documents chosen = dialog.selectedDocuments();
    QStringList names;
    for (const auto& document : chosen.document()) {
        names << QString::fromStdString(document.document_name());
        QCOMPARE(document.document_user_id(), m_pat.userId);
        QVERIFY(document.has_document_creation_date());
    }
    QCOMPARE(names, (QStringList{"Agenda", "Apple", "Avocado", "Memo", "Zucchini"}));
}

// Same layout as documentModes_data, plus the radio button that each mode must leave checked.
void PickersTest::userModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("checked"); // the radio button left checked, "" when both keep
    // Include, Include All, Add, Add All, Remove, Remove All
    QTest::newRow("modeStart") << 0 << Row{"off", "off", "off", "off", "off", "off"} << QString();
    QTest::newRow("modeHomeGroups") << 1 << Row{"off", "on", "off", "off", "-", "-"} << QStringLiteral("home");
    QTest::newRow("modeUserGroups") << 2 << Row{"off", "on", "off", "off", "-", "-"} << QStringLiteral("mine");
    QTest::newRow("modeNoGroupItemSelected") << 3 << Row{"off", "-", "-", "-", "-", "-"} << QString();
    QTest::newRow("modeGroupItemSelected") << 4 << Row{"on", "-", "-", "-", "-", "-"} << QString();
    QTest::newRow("modeGroupsIncluded") << 5 << Row{"off", "-", "-", "-", "-", "-"} << QString();
    QTest::newRow("modeAllGroupsIncluded") << 6 << Row{"off", "off", "-", "-", "-", "-"} << QString();
    QTest::newRow("modeNoUnselectedUsers") << 7 << Row{"-", "-", "off", "off", "-", "-"} << QString();
    QTest::newRow("modeUnselectedUsers") << 8 << Row{"-", "-", "-", "on", "-", "-"} << QString();
    QTest::newRow("modeNoUnselectedUserItemSelected") << 9 << Row{"-", "-", "off", "-", "-", "-"} << QString();
    QTest::newRow("modeUnselectedUserItemSelected") << 10 << Row{"-", "-", "on", "on", "-", "-"} << QString();
    QTest::newRow("modeNoSelectedUsers") << 11 << Row{"-", "-", "-", "-", "off", "off"} << QString();
    QTest::newRow("modeSelectedUsers") << 12 << Row{"-", "-", "-", "-", "-", "on"} << QString();
    QTest::newRow("modeNoSelectedUserItemSelected") << 13 << Row{"-", "-", "-", "-", "off", "-"} << QString();
    QTest::newRow("modeSelectedUserItemSelected") << 14 << Row{"-", "-", "-", "-", "on", "on"} << QString();
}

void PickersTest::userModes()
{
    QFETCH(int, mode);
    QFETCH(Row, row);
    QFETCH(QString, checked);
    UserPicker picker;
    const int ids[] = {picker.widget->modeStart,
                       picker.widget->modeHomeGroups,
                       picker.widget->modeUserGroups,
                       picker.widget->modeNoGroupItemSelected,
                       picker.widget->modeGroupItemSelected,
                       picker.widget->modeGroupsIncluded,
                       picker.widget->modeAllGroupsIncluded,
                       picker.widget->modeNoUnselectedUsers,
                       picker.widget->modeUnselectedUsers,
                       picker.widget->modeNoUnselectedUserItemSelected,
                       picker.widget->modeUnselectedUserItemSelected,
                       picker.widget->modeNoSelectedUsers,
                       picker.widget->modeSelectedUsers,
                       picker.widget->modeNoSelectedUserItemSelected,
                       picker.widget->modeSelectedUserItemSelected};
    // Same check of the constants against row indices as in documentModes.
    QCOMPARE(ids[mode], mode);
    CheckModeRow(picker, mode, row);

    // The radio buttons: the group modes check one of them, the others leave
    // whichever was checked.
    if (mode == 0)
        return;
    // For each starting radio button, a group mode checks its own button and any other mode keeps
    // the starting one. For example, mode 2 after checking Home Groups must end with My Groups
    // checked, while mode 5 after checking My Groups keeps My Groups.
    for (QRadioButton* before : {picker.homeGroups, picker.myGroups}) {
        before->setChecked(true);
        emit picker.widget->setMode(mode);
        QRadioButton* expected = checked == QLatin1String("home")   ? picker.homeGroups
                                 : checked == QLatin1String("mine") ? picker.myGroups
                                                                    : before;
        QVERIFY(expected->isChecked());
        // Exactly one button is checked afterwards, so the pair behaves as exclusive.
        QCOMPARE(picker.homeGroups->isChecked() + picker.myGroups->isChecked(), 1);
    }
}

// Unlike the document dialog, Ok is enabled before init with nothing chosen. Neither radio button
// is checked, and nothing is sent.
void PickersTest::userPickerDoesNothingBeforeInit()
{
    SelectUsersDialog dialog(nullptr);
    const UserControls picker = ControlsOf(dialog);
    QVERIFY(!picker.homeGroups->isChecked());
    QVERIFY(!picker.myGroups->isChecked());
    QCOMPARE(EnabledStates(picker.buttons()), QList<bool>(6, false));
    QCOMPARE(picker.groups->count() + picker.unselected->count() + picker.selected->count(), 0);
    QVERIFY(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(m_server->receivedRequests().empty());
}

void PickersTest::userPickerInitListsTheHomeGroupsSorted()
{
    UserPicker picker;
    picker.widget->init();
    // Band sorts before Crew. Ghosts, for which Pat holds no key, is absent.
    QCOMPARE(Texts(picker.groups), (QStringList{"Band", "Crew"}));
    QCOMPARE(picker.groups->item(0)->type(), int(GroupItem));
    QCOMPARE(picker.groups->item(0)->data(GroupDataRole).value<kvis::data::Group>().group_name(), std::string("Band"));
    QVERIFY(picker.homeGroups->isChecked());
    QVERIFY(picker.includeAll->isEnabled());
    QVERIFY(!picker.include->isEnabled());
    QVERIFY(!picker.add->isEnabled());
    QVERIFY(!picker.addAll->isEnabled());

    // init sends one request, the group key listing (opcode 41), for Pat's id.
    const auto requests = m_server->receivedRequests();
    QCOMPARE(requests.size(), std::size_t(1));
    kvis::data::SelectGroupKeyRequest select;
    QVERIFY(select.ParseFromString(requests[0].payload));
    QCOMPARE(requests[0].header.majorOpcode, 41);
    QCOMPARE(select.group_key_user_id(), ownId());

    // The members: Pat leaves himself out, and the nameless user sorts first.
    Highlight(picker.groups, {"Band"});
    QVERIFY(picker.include->isEnabled());
    // Band's members are Sam and Xu. Xu's entry has an empty text and sorts first.
    picker.include->click();
    QCOMPARE(Texts(picker.unselected), (QStringList{"", "Stone, Sam J."}));
    QCOMPARE(picker.unselected->item(0)->data(UserDataRole).value<kvis::data::User>().user_id(), m_xu);
    QCOMPARE(picker.unselected->item(1)->type(), int(UserItem));
    QVERIFY(!picker.include->isEnabled());
    QVERIFY(picker.includeAll->isEnabled());
    QVERIFY(picker.addAll->isEnabled());
}

void PickersTest::memberListingsExcludeTheOwnIdFirstAndEveryExcludedUser_data()
{
    // Each row picks the kind of group and the major opcode its member listings must use.
    QTest::addColumn<bool>("myGroups");
    QTest::addColumn<int>("listingMajor");
    QTest::addColumn<bool>("refused");
    QTest::newRow("home groups, no reply") << false << 50 << false;
    QTest::newRow("my groups, no reply") << true << 49 << false;
    QTest::newRow("home groups, refused") << false << 50 << true;
    QTest::newRow("my groups, refused") << true << 49 << true;
}

void PickersTest::memberListingsExcludeTheOwnIdFirstAndEveryExcludedUser()
{
    QFETCH(bool, myGroups);
    QFETCH(int, listingMajor);
    QFETCH(bool, refused);
    UserPicker picker;
    // 777 matches no user, yet it must still be sent.
    const std::set<int> excluded = {m_rae, m_quinn, 777};
    for (int id : excluded)
        picker.widget->addExcludedUser(id);
    picker.widget->init();
    if (myGroups)
        picker.myGroups->click();
    // Clears the group listing's request so that only the member listings sent by Include All are
    // counted.
    m_server->clearReceivedRequests();
    picker.includeAll->click();
    QVERIFY(!picker.includeAll->isEnabled());
    QCOMPARE(picker.groups->count(), 0);

    int listings = 0;
    for (const auto& request : m_server->receivedRequests()) {
        QCOMPARE(request.header.majorOpcode, listingMajor);
        ++listings;
        // Each member listing must lead its exclusion list with the logged-on user's id, followed
        // by the excluded ids in any order.
        const std::vector<int> ids = ExcludedUserIds(request);
        QVERIFY(!ids.empty());
        QCOMPARE(ids.front(), ownId());
        QCOMPARE(std::set<int>(ids.begin() + 1, ids.end()), excluded);
    }
    // Two listings, one per group: Band and Crew, or Pals and Solo.
    QCOMPARE(listings, 2);
    for (int row = 0; row < picker.unselected->count(); ++row) {
        const int id = picker.unselected->item(row)->data(UserDataRole).value<kvis::data::User>().user_id();
        QVERIFY(id != ownId() && excluded.count(id) == 0);
    }
    // Traced: home groups give Crew (Pat, Quinn and Rae, all left out) and Band (Xu and Sam). My
    // groups give Pals (Quinn, Sam and Pat) and Solo (Sam), leaving only Sam.
    const QStringList expected = myGroups ? QStringList{"Stone, Sam J."} : QStringList{"", "Stone, Sam J."};
    QCOMPARE(Texts(picker.unselected), expected);
}

void PickersTest::aGroupWhoseMembersCannotBeReadStaysToBeIncluded_data()
{
    QTest::addColumn<bool>("myGroups");
    QTest::addColumn<int>("listingMajor");
    // "no reply", "refused" (an empty payload) or "unparsable".
    QTest::addColumn<QString>("fault");
    // Six rows: each fault for both kinds of group.
    for (const char* fault : {"no reply", "refused", "unparsable"}) {
        QTest::addRow("home groups, %s", fault) << false << 50 << QString::fromLatin1(fault);
        QTest::addRow("my groups, %s", fault) << true << 49 << QString::fromLatin1(fault);
    }
}

// A group whose member listing fails is not used up: it stays in the list,
// the bar says the candidates are short, and its Refresh (or a later Include
// that works) draws the members in.
void PickersTest::aGroupWhoseMembersCannotBeReadStaysToBeIncluded()
{
    QFETCH(bool, myGroups);
    QFETCH(int, listingMajor);
    QFETCH(QString, fault);
    // Both recovery paths run, each on a new picker: Include All again, or the look-up bar's
    // Refresh.
    for (const bool byRefresh : {false, true}) {
        UserPicker picker;
        picker.widget->init();
        if (myGroups)
            picker.myGroups->click();
        const QStringList groups = Texts(picker.groups);
        QVERIFY(!groups.isEmpty());
        std::optional<testing_support::AnsweringExchange> peer;
        // The lambda answers member listings itself and forwards every other request through a
        // MessageDispatcher. For "unparsable" it replies with three bytes the picker cannot read,
        // for "refused" it returns what Refuse returns, and for "no reply" it returns false.
        peer.emplace([listingMajor, fault](int majorOpcode, int minorOpcode, const std::string& request,
                                           std::string& reply) {
            if (majorOpcode == listingMajor) {
                if (fault == "unparsable") {
                    reply = "\xff\xff\xff";
                    return true;
                }
                return fault == "refused" && testing_support::AnsweringExchange::Refuse(reply);
            }
            MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
            if (!dispatcher.dispatch())
                return false;
            reply = dispatcher.getReply();
            return true;
        });
        picker.includeAll->click();
        // Ending the exchange before recovery lets the next listings reach the server normally.
        peer.reset();
        // Every member listing failed, so every group stays and no candidate is added.
        QCOMPARE(Texts(picker.groups), groups);
        QCOMPARE(picker.unselected->count(), 0);
        QVERIFY(!picker.lookupFailed->isHidden());
        QCOMPARE(picker.lookupFailed->text(),
                 QStringLiteral("The members of a group could not be read from the server; the group stays in the "
                                "list, to be included again."));

        picker.groups->clearSelection();
        if (byRefresh)
            picker.lookupFailed->refreshButton()->click();
        else
            picker.includeAll->click();
        // Either path includes every group: the list empties, candidates appear and the bar hides.
        QCOMPARE(picker.groups->count(), 0);
        QVERIFY(picker.unselected->count() > 0);
        QVERIFY(picker.lookupFailed->isHidden());
    }
}

void PickersTest::aUserInTwoGroupsIsListedOnce()
{
    UserPicker picker;
    picker.widget->init();
    picker.myGroups->click();
    // Pals and Solo are user groups and carry their own item type.
    QCOMPARE(Texts(picker.groups), (QStringList{"Pals", "Solo"}));
    QCOMPARE(picker.groups->item(0)->type(), int(UserGroupItem));
    picker.includeAll->click();
    // Sam is in both Pals and Solo and appears once. Pat, a member of Pals, is left out.
    QCOMPARE(Texts(picker.unselected), (QStringList{"Quick, Quinn", "Stone, Sam J."}));

    // A home group that comes twice (two keys to it) lists its users once.
    UserPicker twice;
    twice.widget->init();
    QListWidgetItem* band = twice.groups->findItems("Band", Qt::MatchExactly).first();
    // A copy of Band with the same text, type and record, as a second key to the group would list
    // it. addItem takes ownership of the parentless item.
    QListWidgetItem* again = new QListWidgetItem(band->icon(), band->text(), nullptr, GroupItem);
    again->setData(GroupDataRole, band->data(GroupDataRole));
    twice.groups->addItem(again);
    const auto bands = twice.groups->findItems("Band", Qt::MatchExactly);
    QCOMPARE(bands.size(), 2);
    for (QListWidgetItem* item : bands)
        item->setSelected(true);
    twice.include->click();
    // With both copies included, Xu and Sam appear once each.
    QCOMPARE(Texts(twice.unselected), (QStringList{"", "Stone, Sam J."}));

    // A chosen user is no candidate either, in both kinds of group.
    const kvis::data::User quinn = picker.unselected->item(0)->data(UserDataRole).value<kvis::data::User>();
    // A fresh picker with Quinn chosen before init.
    UserPicker other;
    other.widget->addUser(quinn);
    other.widget->init();
    // Home groups give Crew's Rae (Quinn is chosen and Pat is left out) and Band's Xu and Sam.
    other.includeAll->click();
    QCOMPARE(Texts(other.unselected), (QStringList{"", "Ross, Rae", "Stone, Sam J."}));
    QCOMPARE(Texts(other.selected), QStringList{"Quick, Quinn"});
    // Switching to My Groups empties the candidates. Pals then gives only Sam, since Quinn is
    // chosen, and Solo adds nothing new.
    other.myGroups->click();
    other.includeAll->click();
    QCOMPARE(Texts(other.unselected), QStringList{"Stone, Sam J."});
}

void PickersTest::excludedUserGroupsAreNotListed()
{
    UserPicker picker;
    picker.widget->addExcludedUserGroup(m_solo);
    picker.widget->addExcludedHomeGroup(1); // kept, but consulted by no listing
    picker.widget->init();
    QCOMPARE(Texts(picker.groups), (QStringList{"Band", "Crew"}));
    m_server->clearReceivedRequests();
    picker.myGroups->click();
    // Solo is excluded from the user group listing, so only Pals remains.
    QCOMPARE(Texts(picker.groups), QStringList{"Pals"});
    // Exactly one request is sent: the user group listing, with Pat's id and the excluded group
    // id.
    const auto requests = m_server->receivedRequests();
    QCOMPARE(requests.size(), std::size_t(1));
    kvis::data::SelectUserGroupRequest select;
    QVERIFY(select.ParseFromString(requests[0].payload));
    QCOMPARE(select.user_group_user_id(), ownId());
    QCOMPARE(std::vector<int>(select.exclude_group_id().begin(), select.exclude_group_id().end()),
             std::vector<int>{m_solo});

    // Clicking the checked button again relists and empties the candidates.
    picker.includeAll->click();
    QVERIFY(picker.unselected->count() > 0);
    picker.myGroups->click();
    QCOMPARE(Texts(picker.groups), QStringList{"Pals"});
    QCOMPARE(picker.unselected->count(), 0);
}

void PickersTest::addAllAndRemoveAllMoveEveryUser()
{
    UserPicker picker;
    picker.widget->init();
    picker.includeAll->click();
    QCOMPARE(Texts(picker.unselected), (QStringList{"", "Quick, Quinn", "Ross, Rae", "Stone, Sam J."}));

    // Add All ignores the highlight and moves every candidate.
    Highlight(picker.unselected, {"Ross, Rae"});
    QVERIFY(picker.add->isEnabled());
    QVERIFY(picker.addAll->isEnabled());
    picker.addAll->click();
    QCOMPARE(picker.unselected->count(), 0);
    QCOMPARE(Texts(picker.selected), (QStringList{"", "Quick, Quinn", "Ross, Rae", "Stone, Sam J."}));
    QVERIFY(!picker.add->isEnabled());
    QVERIFY(!picker.addAll->isEnabled());
    QVERIFY(picker.removeAll->isEnabled());
    QVERIFY(!picker.remove->isEnabled());

    // selectedUsers returns full records in display order: Xu first, and Sam, with the middle
    // name, last.
    const kvis::data::Users chosen = picker.widget->selectedUsers();
    QCOMPARE(chosen.user_size(), 4);
    QCOMPARE(chosen.user(0).user_id(), m_xu);
    QCOMPARE(chosen.user(3).user_middle_name(), std::string("J."));
    QCOMPARE(picker.widget->selectedItems().size(), 4);

    // Remove returns the highlighted user. Remove All then returns the rest, sorted back in with
    // Quinn.
    Highlight(picker.selected, {"Quick, Quinn"});
    QVERIFY(picker.remove->isEnabled());
    picker.remove->click();
    QCOMPARE(Texts(picker.unselected), QStringList{"Quick, Quinn"});
    QVERIFY(picker.addAll->isEnabled());
    picker.removeAll->click();
    QCOMPARE(picker.selected->count(), 0);
    QCOMPARE(Texts(picker.unselected), (QStringList{"", "Quick, Quinn", "Ross, Rae", "Stone, Sam J."}));
    QVERIFY(!picker.remove->isEnabled());
    QVERIFY(!picker.removeAll->isEnabled());
}

void PickersTest::preselectedUsersSurviveInitAndReset()
{
    SelectUsersDialog dialog(nullptr);
    const UserControls picker = ControlsOf(dialog);
    kvis::data::User friendOfPat;
    friendOfPat.set_user_id(m_sam);
    friendOfPat.set_user_first_name("Sam");
    friendOfPat.set_user_last_name("Stone");
    // Adding the same record twice keeps one entry, and Remove All turns on even before init.
    dialog.addUser(friendOfPat);
    dialog.addUser(friendOfPat);
    QVERIFY(picker.removeAll->isEnabled());
    dialog.init();
    // The preselected record is shown from its own fields, without a middle name, not from the
    // server's copy.
    QCOMPARE(Texts(picker.selected), QStringList{"Stone, Sam"});
    QVERIFY(picker.removeAll->isEnabled());

    // Sam is chosen and so is no candidate: Crew gives Quinn and Rae, and Band gives Xu.
    picker.includeAll->click();
    QCOMPARE(Texts(picker.unselected), (QStringList{"", "Quick, Quinn", "Ross, Rae"}));
    picker.myGroups->click();
    // Reset returns to Home Groups, relists them in full, empties the candidates and keeps the
    // chosen user.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Reset)->click();
    QVERIFY(picker.homeGroups->isChecked());
    QCOMPARE(Texts(picker.groups), (QStringList{"Band", "Crew"}));
    QCOMPARE(picker.unselected->count(), 0);
    QCOMPARE(Texts(picker.selected), QStringList{"Stone, Sam"});
    QCOMPARE(dialog.selectedUsers().user(0).user_id(), m_sam);
}

void PickersTest::aFailedHomeGroupListingKeepsItsRowsAndSaysSo_data()
{
    AddListingFaults();
}

void PickersTest::aFailedHomeGroupListingKeepsItsRowsAndSaysSo()
{
    QFETCH(int, fault);
    UserPicker picker;
    picker.widget->init();
    const QStringList groups = Texts(picker.groups);
    QVERIFY(!groups.isEmpty());
    // Including the first group, Band, leaves Crew listed and makes Band's members the candidates.
    Highlight(picker.groups, {groups.first()});
    picker.include->click();
    const QStringList candidates = Texts(picker.unselected);
    const QStringList left = Texts(picker.groups);

    // The fault on opcode 41 fails the group key listing.
    m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 41));
    // Relisting the home groups fails. The remaining rows and candidates stay, Home Groups stays
    // checked, and the bar reports the failure.
    picker.widget->selectHomeGroups(true);
    m_server->clearFaults();
    QCOMPARE(Texts(picker.groups), left);
    QCOMPARE(Texts(picker.unselected), candidates);
    QVERIFY(picker.homeGroups->isChecked());
    QVERIFY(!picker.bar->isHidden());
    QCOMPARE(picker.bar->text(), OutOfDateBar::listingNotReadText());

    // Refresh relists all home groups, so Band, already included, comes back.
    picker.bar->refreshButton()->click();
    QVERIFY(picker.bar->isHidden());
    QCOMPARE(Texts(picker.groups), groups);
}

void PickersTest::aFailedUserGroupListingShowsNoHomeGroupsAndSaysSo_data()
{
    AddListingFaults();
}

// The home groups are not the user's groups: they go, and the pane says that
// its listing failed rather than that there are none.
void PickersTest::aFailedUserGroupListingShowsNoHomeGroupsAndSaysSo()
{
    QFETCH(int, fault);
    UserPicker picker;
    picker.widget->init();
    // The fault is armed on major opcode 48, and clicking My Groups must then fail its listing.
    m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 48));
    picker.myGroups->click();
    m_server->clearFaults();
    QVERIFY(picker.myGroups->isChecked());
    QCOMPARE(picker.groups->count(), 0);
    QVERIFY(!picker.bar->isHidden());
    picker.includeAll->click(); // nothing to include
    QCOMPARE(picker.unselected->count(), 0);

    picker.bar->refreshButton()->click();
    QVERIFY(picker.bar->isHidden());
    QCOMPARE(Texts(picker.groups), (QStringList{"Pals", "Solo"}));
}

// An item of FolderItem type is no group. include logs one critical for it and still removes it,
// while Band and Crew give the four candidates.
void PickersTest::includeSkipsEntriesOfAnUnknownType()
{
    UserPicker picker;
    picker.widget->init();
    picker.groups->addItem(new QListWidgetItem(QStringLiteral("Stranger"), nullptr, FolderItem));
    picker.includeAll->click();
    QCOMPARE(CapturedCriticals, QStringList{"SelectUsersWidget::include: unknown list widget item type!"});
    QCOMPARE(picker.groups->count(), 0);
    QCOMPARE(picker.unselected->count(), 4);
}

// The driver clicks Ok only if it is enabled, so an Accepted result shows that Ok was enabled with
// nothing chosen.
void PickersTest::userDialogOkIsAlwaysEnabled()
{
    SelectUsersDialog dialog(nullptr);
    dialog.init();
    testing_support::ModalDriver driver;
    driver.answer<SelectUsersDialog>([](SelectUsersDialog* shown) {
        QPushButton* ok = shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        if (ok->isEnabled())
            ok->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(driver.unexpected(), QStringList());
    QCOMPARE(dialog.selectedUsers().user_size(), 0);
}

void PickersTest::thePickersListTheSeededRecords()
{
    // Logged on as the seeded user for the rest of this test; the next init logs back on as Pat.
    logOnAs(m_demo);

    DocumentPicker documents;
    documents.widget->init();
    QCOMPARE(Texts(documents.folders), (QStringList{"Letters", "Reports"}));
    QCOMPARE(Texts(documents.unselected), (QStringList{"Read me", "Welcome"}));
    documents.includeAll->click();
    QCOMPARE(Texts(documents.unselected), (QStringList{"Annual report", "Letter to Ada", "Quarterly report",
                                                        "Read me", "Welcome"}));

    UserPicker users;
    users.widget->init();
    QCOMPARE(Texts(users.groups), (QStringList{"Editors", "Research"}));
    users.includeAll->click();
    QCOMPARE(Texts(users.unselected), (QStringList{"Chen, Wei", "Hale, Brook", "Lovelace, Ada Augusta"}));
    users.myGroups->click();
    QCOMPARE(Texts(users.groups), QStringList{"Reviewers"});
    users.includeAll->click();
    QCOMPARE(Texts(users.unselected), (QStringList{"Chen, Wei", "Lovelace, Ada Augusta"}));
}

// A long member listing and a long folder: every step tests each entry
// against both lists through a set of ids, and deletes highlighted entries
// without re-scanning the list for each one (the cost at tens of thousands
// of entries is measured by the benchmark program).
void PickersTest::longListingsMoveEveryEntryOnce()
{
    // Builds a user Lee with a home folder holding Many documents, and a home group Crowd, keyed
    // to Lee, holding Many members.
    constexpr int Many = 2000;
    standin::UserAccount crowdOwner;
    crowdOwner.name = "lee";
    crowdOwner.password = "lee";
    crowdOwner.firstName = "Lee";
    crowdOwner.lastName = "Long";
    const int lee = m_server->addUser(crowdOwner);
    standin::RecordTables tables(m_server->store());
    const int home = tables.insertFolder(lee, standin::UserAccount::NullId, "Lee");
    tables.setUserFolder(lee, home);
    const int crowd = tables.insertGroup("Crowd");
    tables.insertGroupKey(crowd, lee);
    // The recursive common table expression yields i from 1 to Many. Each INSERT ... SELECT below
    // turns every i into one row.
    const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + std::to_string(Many) + ") ";
    // Each member gets the last name Crowd and the first name Member with i padded to five digits,
    // so text order matches i. User names and passwords also differ for each i.
    m_server->store().query(rows
                            + "INSERT INTO users (user_group_id, user_name, user_last_name, user_first_name,"
                              " user_creation_date, password) SELECT "
                            + std::to_string(crowd)
                            + ", printf('crowd%059d', i), 'Crowd', printf('Member %05d', i),"
                              " '2025-01-01 00:00:00', printf('%064d', i) FROM n");
    // Documents are named Paper with the padded i, all in Lee's home folder.
    m_server->store().query(rows
                            + "INSERT INTO documents (document_user_id, document_folder_id, document_name,"
                              " document_creation_date, document_modification_date, sys_period_from) SELECT "
                            + std::to_string(lee) + ", " + std::to_string(home)
                            + ", printf('Paper %05d', i), '2025-01-01 00:00:00', '2025-01-01 00:00:00',"
                              " '2025-01-01 00:00:00' FROM n");
    // A new session for Lee, made after the rows exist.
    logOnAs(account(lee));

    UserPicker users;
    users.widget->init();
    QCOMPARE(Texts(users.groups), QStringList{"Crowd"});
    users.includeAll->click();
    QCOMPARE(users.unselected->count(), Many);
    users.addAll->click();
    QCOMPARE(users.unselected->count(), 0);
    QCOMPARE(users.selected->count(), Many);
    QVERIFY(!users.addAll->isEnabled());
    QVERIFY(users.removeAll->isEnabled());
    // Listed again, the crowd brings no candidate: all of it is chosen.
    users.homeGroups->click();
    users.includeAll->click();
    QCOMPARE(users.unselected->count(), 0);
    users.removeAll->click();
    QCOMPARE(users.selected->count(), 0);
    QCOMPARE(users.unselected->count(), Many);
    QVERIFY(!users.removeAll->isEnabled());
    // Padding keeps numeric order: row 0 is member 1, and row Many - 1 is "Crowd, Member 02000"
    // for Many = 2000.
    QCOMPARE(users.unselected->item(0)->text(), QStringLiteral("Crowd, Member 00001"));
    QCOMPARE(users.unselected->item(Many - 1)->text(), QStringLiteral("Crowd, Member %1").arg(Many, 5, 10, QLatin1Char('0')));

    DocumentPicker documents;
    documents.widget->init();
    QCOMPARE(documents.unselected->count(), Many);
    // All Many candidates are highlighted and then added in one step.
    documents.unselected->selectAll();
    documents.add->click();
    QCOMPARE(documents.selected->count(), Many);
    QCOMPARE(documents.unselected->count(), 0);
    // Home lists the folder again, less every chosen document.
    documents.home->click();
    // Going home relists the folder without the chosen documents, so the candidate pane stays
    // empty.
    QCOMPARE(documents.unselected->count(), 0);
    documents.removeAll->click();
    QCOMPARE(documents.selected->count(), 0);
    QCOMPARE(documents.unselected->count(), Many);
    QVERIFY(!documents.removeAll->isEnabled());
}

void PickersTest::controlsThatNoHostTookGoWithTheWidget()
{
    QList<QPointer<QWidget>> controls;
    {
        SelectDocumentsWidget documents(nullptr);
        SelectUsersWidget users(nullptr);
        // Before any host takes the layout, no control has a parent, so each picker's controls
        // belong to the picker widget itself.
        for (QWidget* control : WidgetsOf(documents.getLayout()) + WidgetsOf(users.getLayout())) {
            QVERIFY(!control->parent());
            controls << control;
        }
    }
    // The controls of both pickers, each with its listing bar.
    QCOMPARE(controls.size(), 32);
    // 17 document controls (16 plus the pane bar) and 15 user controls (14 plus the pane bar) make
    // 32. Destroying the two widgets at the end of the block destroyed every one of them.
    for (const QPointer<QWidget>& control : controls)
        QVERIFY(control.isNull());

    // Installed, they belong to the host and outlive the widget.
    QWidget host;
    // Once installed, the controls belong to host: deleting the widget leaves the first control
    // alive, with host as its parent.
    auto* users = new SelectUsersWidget(&host);
    host.setLayout(users->getLayout());
    const QPointer<QWidget> first = WidgetsOf(users->getLayout()).first();
    delete users;
    QVERIFY(!first.isNull());
    QCOMPARE(first->parentWidget(), &host);
}

int main(int argc, char** argv)
{
    // Picks the offscreen platform unless one is set, so the test runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A fresh runtime directory for XDG_RUNTIME_DIR. It is removed when main returns, after the
    // test run, and is set before the QApplication is built.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    PickersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pickers_test.moc"
