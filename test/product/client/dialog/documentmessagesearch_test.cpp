// The search dialogs: the requests they build from their criteria rows (the
// seam the callers rely on), the result tables they fill from a scripted
// server, and the records they hand back.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QLabel>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractsearcheditor.h"
#include "datarole.h"
#include "documentkey3.pb.h"
#include "documentsearcheditor.h"
#include "folderdocumentsearchdialog.h"
#include "folderkeydocumentsearchdialog.h"
#include "messagesearchdialog.h"
#include "messagesearcheditor.h"
#include "metatypes.h"
#include "outofdatebar.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "scriptedexchange.h"
#include "searchtableview.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "user3.pb.h"

using testing_support::ScopedClock;
using testing_support::ScopedTimeZone;
using testing_support::ScriptedExchange;

namespace {

// Warning texts collected by CaptureWarnings while it is the installed handler; init empties the
// list before each test.
QStringList Warnings;

// Keeps only QtWarningMsg texts, so the editor tests can compare the exact warnings setSubject
// emits. Other message types are dropped instead of printed while this handler is installed.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        Warnings << message;
}

// Puts the logged-on user into the process-wide Registry singleton, where the dialogs read the
// user id and home folder. A zero argument leaves that field unset instead of setting it to 0, so
// a zero row tests an absent id.
void LogOn(int userId, int homeFolderId)
{
    kvis::data::User user;
    if (userId != 0)
        user.set_user_id(userId);
    if (homeFolderId != 0)
        user.set_user_folder_id(homeFolderId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
}

// One criteria row as the user leaves it.
struct Row
{
    // Index into the editor's subject combo. What it selects depends on the editor type; for the
    // document editor, 0 is the name, 1 the content, and 2 and 3 are dates.
    int subject;
    // Index into the predicate list of the chosen subject; the same number means different
    // predicates under different subjects.
    int predicate;
    QString text;
    // Applied only when valid, so text rows leave the editor's date as it is.
    QDate date;
};

} // namespace

// Lets a QTest data column hold a vector of rows; the macro has to sit in the global namespace,
// outside the anonymous one.
Q_DECLARE_METATYPE(std::vector<Row>)

namespace {

// Each criteria editor is the index widget on column 0 of its row. The result is null if that row
// has no widget, or if the widget is not an AbstractSearchEditor.
AbstractSearchEditor* Editor(QDialog& dialog, int row)
{
    SearchTableView* view = dialog.findChild<SearchTableView*>(QStringLiteral("searchTableView"));
    return qobject_cast<AbstractSearchEditor*>(view->indexWidget(view->model()->index(row, 0)));
}

// Types the rows into the dialog's criteria editors, adding rows as needed.
void Enter(QDialog& dialog, const std::vector<Row>& rows)
{
    SearchTableView* view = dialog.findChild<SearchTableView*>(QStringLiteral("searchTableView"));
    QStandardItemModel* model = view->getStandardItemModel();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        // A dialog starts with one row. Further rows are inserted into the model, and the view
        // must give each one an editor, which the QVERIFY below checks.
        if (row >= model->rowCount())
            model->insertRow(row);
        AbstractSearchEditor* editor = Editor(dialog, row);
        // Inside this void helper, a failed QVERIFY returns only from the helper. The test that
        // called it records the failure but carries on.
        QVERIFY(editor != nullptr);
        // The subject is set before the predicate because changing the subject rebuilds the
        // predicate list and resets it to 0, as documentEditorsFitTheirSubject shows; the reverse
        // order would lose the predicate.
        editor->setSubject(rows[i].subject);
        editor->setPredicate(rows[i].predicate);
        QLineEdit* text = editor->findChild<QLineEdit*>(QStringLiteral("textLineEdit"));
        text->setText(rows[i].text);
        // setText does not emit editingFinished, so the signal is emitted by hand, as if the user
        // had left the field.
        emit text->editingFinished();
        if (rows[i].date.isValid())
            editor->setDate(rows[i].date);
    }
}

// The three actions are standard buttons found by role. Their labels differ from the defaults: Ok
// reads "Open" and Apply reads "Search".
QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

QTableWidget* Results(QDialog& dialog)
{
    return dialog.findChild<QTableWidget*>(QStringLiteral("resultTableWidget"));
}

// Builds one reply record. Dates are passed in the server's text form, and callers also pass empty
// and unparsable ones to test how the table copes.
kvis::data::Document Doc(int id, const std::string& name, const std::string& created, const std::string& modified)
{
    kvis::data::Document document;
    document.set_document_id(id);
    document.set_document_name(name);
    document.set_document_creation_date(created);
    document.set_document_modification_date(modified);
    return document;
}

// Copies a repeated field into a vector so that QCOMPARE checks two requests' values element by
// element, in order.
std::vector<std::string> Values(const google::protobuf::RepeatedPtrField<std::string>& field)
{
    return std::vector<std::string>(field.begin(), field.end());
}

// The fields a request carries, by name, with their values.
std::string Describe(const google::protobuf::Message& request)
{
    // ShortDebugString prints the set fields in field-number order, with strings quoted and fields
    // without a value left out. So a field that prints, even as false or 0, was set explicitly.
    return request.ShortDebugString();
}

// Adds a whole row to the selection without clearing rows selected earlier, as a ctrl-click would.
void SelectRow(QTableWidget* table, int row)
{
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class SearchDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        // Registered once for the process, before any dialog stores these records in item data or
        // passes them on.
        qRegisterMetaType<kvis::data::Document>();
        qRegisterMetaType<kvis::data::DocumentKey>();
        qRegisterMetaType<kvis::data::Message>();
    }

    void init()
    {
        // Every test starts as user 5 with home folder 10; a test that needs another user calls
        // LogOn again itself.
        LogOn(5, 10);
        Warnings.clear();
    }

    void aNewDialogWaitsForItsFirstSearch()
    {
        kvis::data::Folder folder;
        folder.set_folder_id(11);
        folder.set_folder_name("Reports");
        FolderDocumentSearchDialog dialog(folder, nullptr);
        dialog.show();
        // The dialog has to be shown and exposed before focus is given out; the focusWidget
        // comparison below depends on this.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search for Documents in 'Reports'"));
        // A new dialog holds one empty criteria row and no results.
        QCOMPARE(dialog.findChild<SearchTableView*>()->model()->rowCount(), 1);
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("allRadioButton"))->isChecked());
        QCOMPARE(Results(dialog)->rowCount(), 0);
        // There are three columns. The third one shows the modification date, as
        // resultRowsKeepTheirRecords checks, though only two headers are compared here.
        QCOMPARE(Results(dialog)->columnCount(), 3);
        QCOMPARE(Results(dialog)->horizontalHeaderItem(0)->text(), QStringLiteral("Document Name"));
        QCOMPARE(Results(dialog)->horizontalHeaderItem(1)->text(), QStringLiteral("Creation Date"));
        QCOMPARE(Button(dialog, QDialogButtonBox::Ok)->text(), QStringLiteral("Open"));
        QCOMPARE(Button(dialog, QDialogButtonBox::Apply)->text(), QStringLiteral("Search"));
        QVERIFY(!Button(dialog, QDialogButtonBox::Ok)->isEnabled());
        // Focus starts on Search, not on Open, which is disabled until a result row is selected.
        QCOMPARE(QApplication::focusWidget(), Button(dialog, QDialogButtonBox::Apply));
        QCOMPARE(dialog.findChild<QCheckBox*>()->text(), QStringLiteral("Search subfolders"));
    }

    void titlesNameTheHomeFolder_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<int>("homeFolderId");
        QTest::addColumn<int>("folderId");
        QTest::addColumn<QString>("title");
        // The folder id matches the logged-on user's home folder id, so the title says "Home
        // Folder" instead of the folder's name.
        QTest::newRow("home folder") << 5 << 10 << 10 << "Search for Documents in 'Home Folder'";
        QTest::newRow("other folder") << 5 << 10 << 11 << "Search for Documents in 'Reports'";
        // No user id, no home folder id and no folder id: the absent ids on both sides still count
        // as a match, and the title names the home folder.
        QTest::newRow("nobody and no id") << 0 << 0 << 0 << "Search for Documents in 'Home Folder'";
    }

    void titlesNameTheHomeFolder()
    {
        QFETCH(int, userId);
        QFETCH(int, homeFolderId);
        QFETCH(int, folderId);
        QFETCH(QString, title);
        LogOn(userId, homeFolderId);
        kvis::data::Folder folder;
        // The id is set only when non-zero, so the last data row has the field absent, not set to
        // 0.
        if (folderId != 0)
            folder.set_folder_id(folderId);
        folder.set_folder_name("Reports");
        FolderDocumentSearchDialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), title);

        // A folder key always names the key's folder, the home folder too.
        kvis::data::FolderKey key;
        *key.mutable_folder_key_folder() = folder;
        FolderKeyDocumentSearchDialog keyDialog(key, nullptr);
        QCOMPARE(keyDialog.windowTitle(), QStringLiteral("Search for Documents in 'Reports'"));
    }

    // Each row adds one value to the field its subject and predicate name,
    // in row order; rows that cannot be expressed leave no trace.
    void folderRequestsCarryTheCriteria_data()
    {
        QTest::addColumn<std::vector<Row>>("rows");
        QTest::addColumn<bool>("any");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QString>("request");
        // With the zone pinned to UTC, midnight of this day is sent as "2024-03-15 00:00:00".
        const QDate day(2024, 3, 15);
        const QString own = QStringLiteral("document_folder_id: 11");
        // Even with no criteria, the request sets the folder id, the operator and the subfolders
        // flag explicitly, so all three print even at false.
        QTest::newRow("untouched row") << std::vector<Row>{} << false << false
                                       << own + " logical_operator: LOGICAL_AND search_subfolders: false";
        // A row whose text is blank or only spaces adds no field, whatever its subject or
        // predicate. "Any" turns into LOGICAL_OR and the checked box into search_subfolders: true.
        QTest::newRow("blank rows, any, subfolders")
            << std::vector<Row>{{0, 0, "   ", {}}, {1, 0, "", {}}} << true << true
            << "document_folder_id: 11 logical_operator: LOGICAL_OR search_subfolders: true";
        // Values under one field keep row order, "b%" before "a%", and are not sorted or merged.
        QTest::newRow("two names, same predicate, in row order")
            << std::vector<Row>{{0, 2, "b%", {}}, {0, 2, "a%", {}}} << false << false
            << own + " logical_operator: LOGICAL_AND search_subfolders: false document_name_like: \"b%\" document_name_like: \"a%\"";
        // For names, predicate 0 is equal, 1 not equal, 2 like and 3 not like; each lands in its
        // own repeated field.
        QTest::newRow("name predicates")
            << std::vector<Row>{{0, 0, "e", {}}, {0, 1, "ne", {}}, {0, 3, "nl", {}}} << false << false
            << own + " logical_operator: LOGICAL_AND search_subfolders: false document_name_equal: \"e\" document_name_not_equal: \"ne\""
                     " document_name_not_like: \"nl\"";
        // Content has a single predicate, "contains", at index 0.
        QTest::newRow("content") << std::vector<Row>{{1, 0, "budget", {}}} << false << false
                                 << own + " logical_operator: LOGICAL_AND search_subfolders: false document_body_contains: \"budget\"";
        // Subject 2 is the creation date and 3 the modification date. Predicates 0, 1, 4 and 5 are
        // equal, not equal, less than or equal and greater than or equal, and every date is sent
        // as midnight.
        QTest::newRow("date predicates")
            << std::vector<Row>{{2, 0, "", day}, {2, 4, "", day}, {3, 1, "", day}, {3, 5, "", day}} << false
            << false
            << own + " logical_operator: LOGICAL_AND search_subfolders: false"
                     " document_creation_date_equal: \"2024-03-15 00:00:00\""
                     " document_creation_date_less_than_or_equal: \"2024-03-15 00:00:00\""
                     " document_modification_date_not_equal: \"2024-03-15 00:00:00\""
                     " document_modification_date_greater_than_or_equal: \"2024-03-15 00:00:00\"";
        // Predicates 2 and 3 complete the six date predicates: less than and greater than.
        QTest::newRow("less and greater than")
            << std::vector<Row>{{2, 2, "", day}, {3, 3, "", day}} << false << false
            << own + " logical_operator: LOGICAL_AND search_subfolders: false document_creation_date_less_than: \"2024-03-15 00:00:00\""
                     " document_modification_date_greater_than: \"2024-03-15 00:00:00\"";
    }

    void folderRequestsCarryTheCriteria()
    {
        QFETCH(std::vector<Row>, rows);
        QFETCH(bool, any);
        QFETCH(bool, subfolders);
        QFETCH(QString, request);
        // The zone and the clock are pinned for the scope of this test and restored when it
        // returns.
        ScopedTimeZone utc("UTC");
        ScopedClock clock("2024-06-01 12:00:00");
        kvis::data::Folder folder;
        folder.set_folder_id(11);
        FolderDocumentSearchDialog dialog(folder, nullptr);
        Enter(dialog, rows);
        dialog.findChild<QRadioButton*>(any ? QStringLiteral("anyRadioButton") : QStringLiteral("allRadioButton"))
            ->setChecked(true);
        // The subfolders box is the only QCheckBox in the dialog, so an unnamed findChild reaches
        // it.
        dialog.findChild<QCheckBox*>()->setChecked(subfolders);
        // Comparing the whole printed request checks the order, the presence and every value at
        // once.
        QCOMPARE(QString::fromStdString(Describe(dialog.getSelectDocumentRequest())), request);
        // The same rows make the same key request, with the user beside the folder.
        kvis::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(11);
        FolderKeyDocumentSearchDialog keyDialog(key, nullptr);
        Enter(keyDialog, rows);
        keyDialog.findChild<QRadioButton*>(any ? QStringLiteral("anyRadioButton") : QStringLiteral("allRadioButton"))
            ->setChecked(true);
        keyDialog.findChild<QCheckBox*>()->setChecked(subfolders);
        const kvis::data::SelectDocumentKeyRequest keyRequest = keyDialog.getSelectDocumentKeyRequest();
        // The key request adds the logged-on user, 5 from init, beside the folder id, both set
        // explicitly.
        QVERIFY(keyRequest.has_document_key_user_id());
        QCOMPARE(keyRequest.document_key_user_id(), 5);
        QCOMPARE(keyRequest.document_folder_id(), 11);
        QVERIFY(keyRequest.has_search_subfolders() && keyRequest.has_logical_operator());
        // Two repeated fields are sampled to show that the key request takes its criteria from the
        // same rows in the same way.
        QCOMPARE(Values(keyRequest.document_name_like()), Values(dialog.getSelectDocumentRequest().document_name_like()));
        QCOMPARE(Values(keyRequest.document_creation_date_less_than_or_equal()),
                 Values(dialog.getSelectDocumentRequest().document_creation_date_less_than_or_equal()));
    }

    void datesAreLocalMidnightInUtc_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("sent");
        // Local midnight on 15 March in Paris is 23:00 the previous day in UTC, so the sent date
        // moves back a day.
        QTest::newRow("one hour east") << "Europe/Paris" << "2024-03-14 23:00:00";
        QTest::newRow("UTC") << "UTC" << "2024-03-15 00:00:00";
        // Local midnight in New York that day is 04:00 UTC; the string is cut from the UTC time,
        // not from the local one.
        QTest::newRow("five hours west") << "America/New_York" << "2024-03-15 04:00:00";
    }

    void datesAreLocalMidnightInUtc()
    {
        QFETCH(QString, zone);
        QFETCH(QString, sent);
        ScopedTimeZone machine(zone.toStdString());
        ScopedClock clock("2024-06-01 12:00:00");
        kvis::data::Folder folder;
        FolderDocumentSearchDialog dialog(folder, nullptr);
        // The date row is read as local midnight and converted to UTC before it is formatted into
        // the request.
        Enter(dialog, {{2, 0, "", QDate(2024, 3, 15)}});
        QCOMPARE(Values(dialog.getSelectDocumentRequest().document_creation_date_equal()),
                 std::vector<std::string>{sent.toStdString()});
        // Subject 4 with predicate 5 is the message modification date with "greater than or
        // equal"; both message requests go through the same conversion.
        MessageSearchDialog messages(0, 0, nullptr);
        Enter(messages, {{4, 5, "", QDate(2024, 3, 15)}});
        QCOMPARE(Values(messages.getSelectMessageRequest().message_modification_date_greater_than_or_equal()),
                 std::vector<std::string>{sent.toStdString()});
        QCOMPARE(Values(messages.getSelectMessageUserRequest().message_modification_date_greater_than_or_equal()),
                 std::vector<std::string>{sent.toStdString()});
    }

    // Texts are cut to their field's byte limit at the end of the last whole
    // character: a split one would make the request unreadable to the server.
    void textsAreCutAtWholeCharacters_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        // Sixty-three one-byte characters. Adding "é", which is two bytes in UTF-8, puts its
        // second byte at position 65, past the 64-byte name limit.
        const QString letters63(63, QLatin1Char('a'));
        // Plain ASCII is cut at exactly 64 bytes: 70 letters become 64.
        QTest::newRow("70 letters") << 0 << QString(70, QLatin1Char('n')) << QString(64, QLatin1Char('n'));
        // The "é" would straddle the limit, so it is dropped whole and only the 63 letters are
        // sent.
        QTest::newRow("64th byte inside a character") << 0 << letters63 + QStringLiteral("\u00e9z") << letters63;
        // 62 letters plus "é" make exactly 64 bytes, so the "é" is kept and only the "z" is cut.
        QTest::newRow("character ends on the limit")
            << 0 << QString(62, QLatin1Char('a')) + QStringLiteral("\u00e9z") << QString(62, QLatin1Char('a')) + QStringLiteral("\u00e9");
        // The content limit is 2000 bytes, so 3000 one-byte letters become 2000.
        QTest::newRow("3000 bytes of content") << 1 << QString(3000, QLatin1Char('c')) << QString(2000, QLatin1Char('c'));
        // "€" is three bytes in UTF-8: 666 of them make 1998 bytes, and a 667th would reach 2001,
        // past the limit.
        QTest::newRow("content of three-byte characters")
            << 1 << QString(700, QChar(0x20AC)) << QString(666, QChar(0x20AC));
    }

    void textsAreCutAtWholeCharacters()
    {
        QFETCH(int, subject);
        QFETCH(QString, text);
        QFETCH(QString, sent);
        kvis::data::Folder folder;
        FolderDocumentSearchDialog dialog(folder, nullptr);
        Enter(dialog, {{subject, 0, text, {}}});
        const kvis::data::SelectDocumentRequest request = dialog.getSelectDocumentRequest();
        // The row has text, so index 0 of the matching repeated field exists; predicate 0 is
        // "equal" for names and "contains" for content.
        const std::string value =
            subject == 0 ? request.document_name_equal(0) : request.document_body_contains(0);
        QCOMPARE(QString::fromStdString(value), sent);
        // The request stays readable: proto3 refuses a string that is no UTF-8.
        kvis::data::SelectDocumentRequest parsed;
        QVERIFY(parsed.ParseFromString(request.SerializeAsString()));
    }

    void messageRequestsKeepTheirLimits_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("predicate");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("sent");
        // Sender text, with predicate 2 (like), is cut to 64 bytes.
        QTest::newRow("sender") << 0 << 2 << 80 << "message_from_like" << 64;
        // Subject text, with predicate 3 (not like), is cut to 256 bytes.
        QTest::newRow("subject") << 1 << 3 << 300 << "message_subject_not_like" << 256;
        // Content, with its single predicate, is cut to 2000 bytes as in documents.
        QTest::newRow("content") << 2 << 0 << 2500 << "message_body_contains" << 2000;
    }

    void messageRequestsKeepTheirLimits()
    {
        QFETCH(int, subject);
        QFETCH(int, predicate);
        QFETCH(int, length);
        QFETCH(QString, field);
        QFETCH(int, sent);
        MessageSearchDialog dialog(7, 5, nullptr);
        Enter(dialog, {{subject, predicate, QString(length, QLatin1Char('m')), {}}});
        const kvis::data::SelectMessageRequest request = dialog.getSelectMessageRequest();
        const kvis::data::SelectMessageUserRequest userRequest = dialog.getSelectMessageUserRequest();
        // Both message request types name the field the same way, so reflection checks them with
        // one loop. Each must carry exactly one value of the cut length.
        for (const google::protobuf::Message* message :
             std::vector<const google::protobuf::Message*>{&request, &userRequest}) {
            // FindFieldByName returns null if a type has no field of that name, which the QVERIFY
            // turns into a failure instead of a crash.
            const auto* descriptor = message->GetDescriptor()->FindFieldByName(field.toStdString());
            QVERIFY(descriptor != nullptr);
            QCOMPARE(message->GetReflection()->FieldSize(*message, descriptor), 1);
            QCOMPARE(int(message->GetReflection()->GetRepeatedString(*message, descriptor, 0).size()), sent);
        }
    }

    void untouchedMessageRowsSendOnlyTheFolderAndTheUser()
    {
        // The second constructor argument comes out as the user id and the first as the folder id.
        // Both are written even at 0, as is the operator.
        MessageSearchDialog dialog(0, 5, nullptr);
        QCOMPARE(QString::fromStdString(dialog.getSelectMessageRequest().ShortDebugString()),
                 QStringLiteral("message_user_id: 5 message_folder_id: 0 logical_operator: LOGICAL_AND"));
        // The operator is read from the radios each time a request is built, so the request built
        // after this reads LOGICAL_OR.
        dialog.findChild<QRadioButton*>(QStringLiteral("anyRadioButton"))->setChecked(true);
        QCOMPARE(QString::fromStdString(dialog.getSelectMessageUserRequest().ShortDebugString()),
                 QStringLiteral("message_user_user_id: 5 message_user_message_folder_id: 0 logical_operator: LOGICAL_OR"));
    }

    // Filled with sorting off and sorted afterwards, each row is one record,
    // whatever the sort column; Open hands back the records of the rows chosen.
    void resultRowsKeepTheirRecords()
    {
        ScopedTimeZone utc("UTC");
        kvis::data::Folder folder;
        folder.set_folder_id(11);
        FolderDocumentSearchDialog dialog(folder, nullptr);
        QTableWidget* table = Results(dialog);
        // The table is sorted by creation date before any results arrive. After the reply the rows
        // follow that sort: Beta (1 March), Gamma (2 March), Alpha (3 March), not reply order.
        table->sortItems(1, Qt::AscendingOrder);
        kvis::data::SelectDocumentReply reply;
        *reply.add_document() = Doc(1, "Alpha", "2024-03-03 10:00:00", "2024-04-01 10:00:00");
        *reply.add_document() = Doc(2, "Beta", "2024-03-01 10:00:00", "2024-04-03 10:00:00");
        *reply.add_document() = Doc(3, "Gamma", "2024-03-02 10:00:00", "not a time");
        // The scripted server answers each request with the next reply queued on it and records
        // every request sent, read below through sent.
        ScriptedExchange server;
        server.reply(reply);
        Button(dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(server.sent.size(), std::size_t(1));
        // A document search is a single exchange with this opcode pair; key searches and message
        // searches use other major opcodes, as the tests below check.
        QCOMPARE(server.sent[0].majorOpcode, 37);
        QCOMPARE(server.sent[0].minorOpcode, 1);
        QCOMPARE(table->rowCount(), 3);
        const QStringList byCreation = {"Beta", "Gamma", "Alpha"};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(table->item(row, 0)->text(), byCreation[row]);
            // The column 0 item carries the whole record under DocumentDataRole. Reading it back
            // after the sort shows each record stayed with its own row.
            const kvis::data::Document document = table->item(row, 0)->data(DocumentDataRole).value<kvis::data::Document>();
            QCOMPARE(QString::fromStdString(document.document_name()), byCreation[row]);
            // The date shown is the stored string parsed by DbTimestamp and formatted in local RFC
            // form, which here is UTC.
            QCOMPARE(table->item(row, 1)->text(),
                     QString::fromStdString(DbTimestamp(document.document_creation_date()).toLocalRfcString()));
        }
        // Gamma, now in row 1, has an unparsable modification date, which shows as an empty cell
        // instead of stopping the fill.
        QCOMPARE(table->item(1, 2)->text(), QString());
        QVERIFY(!Button(dialog, QDialogButtonBox::Ok)->isEnabled());
        SelectRow(table, 0);
        // Rows 0 and 2 are Beta (id 2) and Alpha (id 1); selectedDocuments returns them in row
        // order, not by id.
        SelectRow(table, 2);
        QVERIFY(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
        const kvis::data::Documents chosen = dialog.selectedDocuments();
        QCOMPARE(chosen.document_size(), 2);
        QCOMPARE(chosen.document(0).document_id(), 2);
        QCOMPARE(chosen.document(1).document_id(), 1);

        // Reset empties the results and the criteria, and keeps the options.
        dialog.findChild<QRadioButton*>(QStringLiteral("anyRadioButton"))->setChecked(true);
        Enter(dialog, {{0, 0, "x", {}}, {0, 1, "y", {}}});
        Button(dialog, QDialogButtonBox::Reset)->click();
        QCOMPARE(table->rowCount(), 0);
        // After Reset, the criteria are back to one row that still has an editor, and the chosen
        // operator is kept.
        QCOMPARE(dialog.findChild<SearchTableView*>()->model()->rowCount(), 1);
        QVERIFY(Editor(dialog, 0) != nullptr);
        QVERIFY(!Button(dialog, QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("anyRadioButton"))->isChecked());
        QCOMPARE(dialog.getSelectDocumentRequest().document_name_equal_size(), 0);
    }

    // A failed search is no search that found nothing: in either dialog the
    // rows shown before stay, under the bar that says they are not its
    // result, whatever the fault; Refresh searches again.
    void aFailedSearchKeepsTheRowsAndSaysSo_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QString>("fault");
        // Two dialogs times four kinds of failure make eight data rows.
        for (const bool keys : {false, true}) {
            const char* dialog = keys ? "folder key" : "folder";
            for (const char* fault : {"no reply", "refused, empty payload", "bytes that do not parse",
                                      "refused in the diagnostic"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(dialog, fault))) << keys << fault;
        }
    }

    void aFailedSearchKeepsTheRowsAndSaysSo()
    {
        QFETCH(bool, keys);
        QFETCH(QString, fault);
        kvis::data::Folder folder;
        kvis::data::FolderKey key;
        std::unique_ptr<QDialog> dialog;
        ScriptedExchange server;
        kvis::data::SelectDocumentKeyReply keyReply;
        kvis::data::SelectDocumentReply documentReply;
        *keyReply.add_document_key()->mutable_document_key_document() =
            Doc(1, "Old", "2024-03-03 10:00:00", "2024-03-03 10:00:00");
        *documentReply.add_document() = Doc(1, "Old", "2024-03-03 10:00:00", "2024-03-03 10:00:00");
        // Queues whichever reply type the dialog under test expects, so the same steps serve both
        // dialogs.
        const auto answer = [&](const google::protobuf::MessageLite& document,
                                const google::protobuf::MessageLite& documentKey) {
            server.reply(keys ? documentKey : document);
        };
        if (keys)
            dialog.reset(new FolderKeyDocumentSearchDialog(key, nullptr));
        else
            dialog.reset(new FolderDocumentSearchDialog(folder, nullptr));
        // A good reply comes first so that there are rows for the failed search to leave in place.
        answer(documentReply, keyReply);
        auto* bar = dialog->findChild<OutOfDateBar*>();
        QVERIFY(bar);
        Button(*dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(Results(*dialog)->rowCount(), 1);
        QVERIFY(bar->isHidden());
        SelectRow(Results(*dialog), 0);
        // Ok is enabled once a row is selected, which shows below that an empty whole answer
        // disables it again.
        QVERIFY(Button(*dialog, QDialogButtonBox::Ok)->isEnabled());

        if (fault == "no reply") {
            // No reply at all to the next request.
            server.fail();
        } else if (fault == "refused, empty payload") {
            // A refusal with an empty payload.
            server.refuse();
        } else if (fault == "bytes that do not parse") {
            // A payload that does not parse as the expected reply.
            server.replyBytes("\xff\xff\xff");
        } else {
            // A reply that parses but whose diagnostic record carries an error code: parsing alone
            // does not make the search succeed.
            kvis::data::SelectDocumentKeyReply refusedKeys;
            refusedKeys.mutable_sql_diag_rec()->set_sqlc(12345);
            kvis::data::SelectDocumentReply refusedDocuments;
            refusedDocuments.mutable_sql_diag_rec()->set_sqlc(12345);
            answer(refusedDocuments, refusedKeys);
        }
        Button(*dialog, QDialogButtonBox::Apply)->click();
        // In all four cases the table still shows the "Old" row from before, and the bar is shown
        // above it.
        QCOMPARE(Results(*dialog)->rowCount(), 1);
        QCOMPARE(Results(*dialog)->item(0, 0)->text(), QStringLiteral("Old"));
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->text(), QStringLiteral("The search could not be made on the server: what is listed, if "
                                             "anything, is left from an earlier search and does not show what "
                                             "matches now."));

        // Refresh searches again; a whole answer, empty or not, takes the bar away.
        kvis::data::SelectDocumentReply none;
        kvis::data::SelectDocumentKeyReply noKeys;
        answer(none, noKeys);
        // Refresh sends a third request (one good, one failed, one refresh) without pressing
        // Search.
        bar->refreshButton()->click();
        QCOMPARE(server.sent.size(), std::size_t(3));
        QVERIFY(bar->isHidden());
        // An empty whole answer clears the rows, so the selection goes and Ok is disabled again.
        QCOMPARE(Results(*dialog)->rowCount(), 0);
        QVERIFY(!Button(*dialog, QDialogButtonBox::Ok)->isEnabled());

        // Reset takes the rows away, and the bar with them.
        server.fail();
        // A failed search brings the bar back, and Reset then hides it along with the rows.
        Button(*dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(!bar->isHidden());
        Button(*dialog, QDialogButtonBox::Reset)->click();
        QVERIFY(bar->isHidden());
    }

    void keyResultsShowTheKeysDocument()
    {
        kvis::data::FolderKey folderKey;
        folderKey.mutable_folder_key_folder()->set_folder_name("Shared");
        FolderKeyDocumentSearchDialog dialog(folderKey, nullptr);
        kvis::data::SelectDocumentKeyReply reply;
        kvis::data::DocumentKey* bold = reply.add_document_key();
        *bold->mutable_document_key_document() = Doc(1, "Bold", "2024-03-01 10:00:00", "2024-03-02 10:00:00");
        // The two keys differ in properties, 0x3 against 0x2. The first's name shows bold and the
        // second's does not.
        bold->set_document_key_properties(0x3);
        // The password travels inside the record and comes back with the selection.
        bold->mutable_document_key_security_descriptor()->set_password("hash");
        kvis::data::DocumentKey* plain = reply.add_document_key();
        *plain->mutable_document_key_document() = Doc(2, "Plain", "2024-03-03 10:00:00", "2024-03-04 10:00:00");
        plain->set_document_key_properties(0x2);
        kvis::data::DocumentKey* undated = reply.add_document_key();
        *undated->mutable_document_key_document() = Doc(3, "Undated", "", "2024-03-04 10:00:00");
        ScriptedExchange server;
        server.reply(reply);
        QTableWidget* table = Results(dialog);
        // Sorted by modification date: Bold (2 March), then Plain (4 March), with the empty row
        // placed last.
        table->sortItems(2, Qt::AscendingOrder);
        Button(dialog, QDialogButtonBox::Apply)->click();
        // Key searches use major opcode 36.
        QCOMPARE(server.sent.at(0).majorOpcode, 36);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Bold"));
        QCOMPARE(table->item(0, 0)->font().weight(), int(QFont::Bold));
        // Only the name column is bold; the date columns keep the table's font weight.
        QCOMPARE(table->item(0, 2)->font().weight(), table->font().weight());
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Plain"));
        QVERIFY(table->item(1, 0)->font().weight() != int(QFont::Bold));
        // The unreadable key is an empty row, sorted last, that holds nothing.
        QVERIFY(table->item(2, 0) == nullptr);
        for (int row = 0; row < 3; ++row)
            SelectRow(table, row);
        // All three rows are selected, yet only the two readable keys come back, in row order.
        const kvis::data::DocumentKeys keys = dialog.selectedDocumentKeys();
        QCOMPARE(keys.document_key_size(), 2);
        QCOMPARE(keys.document_key(0).document_key_security_descriptor().password(), std::string("hash"));
        QCOMPARE(keys.document_key(1).document_key_document().document_id(), 2);
    }

    void messageSearchListsBothReplies_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<bool>("firstRefused");
        QTest::addColumn<QStringList>("subjects");
        // The first exchange fails, so only the three copies from the second reply are listed.
        QTest::newRow("first exchange fails") << true << false << QStringList{"Copy 1", "Copy 2", "Copy 3"};
        QTest::newRow("first exchange refused, empty payload")
            << true << true << QStringList{"Copy 1", "Copy 2", "Copy 3"};
        // "Both" comes in each reply and is listed twice, once per reply, with no merging by
        // message id.
        QTest::newRow("a message in both replies")
            << false << false << QStringList{"Both", "Both", "Copy 1", "Copy 2", "Copy 3", "Own"};
    }

    void messageSearchListsBothReplies()
    {
        QFETCH(bool, firstFails);
        QFETCH(bool, firstRefused);
        QFETCH(QStringList, subjects);
        MessageSearchDialog dialog(7, 5, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search for Messages"));
        QTableWidget* table = Results(dialog);
        // Sorted by subject, so rows list alphabetically whichever reply they came from.
        table->sortItems(1, Qt::AscendingOrder);
        ScriptedExchange server;
        kvis::data::Message both;
        both.set_message_id(9);
        both.set_message_subject("Both");
        both.mutable_message_sender()->set_user_last_name("Lovelace");
        both.mutable_message_sender()->set_user_first_name("Ada");
        // A refusal is queued in place of the first reply; firstRefused rows also set firstFails,
        // so the expectations are the same.
        if (firstRefused) {
            server.refuse();
        } else if (firstFails) {
            server.fail();
        } else {
            kvis::data::SelectMessageReply first;
            *first.add_message() = both;
            first.add_message()->set_message_subject("Own");
            server.reply(first);
        }
        kvis::data::SelectMessageUserReply second;
        for (const char* subject : {"Copy 3", "Copy 1", "Copy 2"})
            second.add_message()->set_message_subject(subject);
        // "Both" goes into the second reply only when the first reply also carries it.
        if (!firstFails)
            *second.add_message() = both;
        server.reply(second);
        Button(dialog, QDialogButtonBox::Apply)->click();
        // Both exchanges are always sent: the second goes even when the first one fails.
        QCOMPARE(server.sent.size(), std::size_t(2));
        QCOMPARE(server.sent[0].majorOpcode, 46);
        QCOMPARE(server.sent[1].majorOpcode, 47);
        // Half a search is no whole one: the bar says the search failed.
        auto* bar = dialog.findChild<OutOfDateBar*>();
        QVERIFY(bar);
        // The bar is shown exactly when one half failed, even though the other half filled the
        // table.
        QCOMPARE(!bar->isHidden(), firstFails);
        QCOMPARE(table->rowCount(), subjects.size());
        for (int row = 0; row < table->rowCount(); ++row) {
            QCOMPARE(table->item(row, 1)->text(), subjects[row]);
            const kvis::data::Message message = table->item(row, 0)->data(MessageDataRole).value<kvis::data::Message>();
            QCOMPARE(QString::fromStdString(message.message_subject()), subjects[row]);
            // The sender column reads "last, first" from message_sender; messages with no sender
            // show an empty cell.
            QCOMPARE(table->item(row, 0)->text(),
                     subjects[row] == "Both" ? QStringLiteral("Lovelace, Ada") : QString());
            // No dates were set, so the date column stays empty instead of showing a default time.
            QCOMPARE(table->item(row, 2)->text(), QString());
        }
        SelectRow(table, 0);
        SelectRow(table, 1);
        QCOMPARE(dialog.selectedMessages().message_size(), 2);
    }

    void aHalfSearchKeepsTheRowsItLastListed_data()
    {
        QTest::addColumn<bool>("copiesFail");
        QTest::addColumn<QString>("fault");
        // Three kinds of failure for each half make six data rows.
        for (const bool copiesFail : {false, true})
            for (const char* fault : {"no reply", "refused", "unparsable"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(copiesFail ? "copies" : "messages", fault)))
                    << copiesFail << QString::fromLatin1(fault);
    }

    // One half of the search fails: its rows last listed stay beside the
    // other half's new ones, under the bar, never fewer than were known.
    void aHalfSearchKeepsTheRowsItLastListed()
    {
        QFETCH(bool, copiesFail);
        QFETCH(QString, fault);
        MessageSearchDialog dialog(7, 5, nullptr);
        QTableWidget* table = Results(dialog);
        table->sortItems(1, Qt::AscendingOrder);
        auto* bar = dialog.findChild<OutOfDateBar*>();
        QVERIFY(bar);
        ScriptedExchange server;
        const auto messages = [&server](std::initializer_list<const char*> subjects) {
            kvis::data::SelectMessageReply reply;
            for (const char* subject : subjects)
                reply.add_message()->set_message_subject(subject);
            server.reply(reply);
        };
        const auto copies = [&server](std::initializer_list<const char*> subjects) {
            kvis::data::SelectMessageUserReply reply;
            for (const char* subject : subjects)
                reply.add_message()->set_message_subject(subject);
            server.reply(reply);
        };
        const auto failing = [&server, &fault] {
            if (fault == "no reply")
                server.fail();
            else if (fault == "refused")
                server.refuse();
            else
                server.replyBytes("\xff\xff\xff");
        };
        // Reads the subject column in display order, after the sort.
        const auto subjects = [table] {
            QStringList found;
            for (int row = 0; row < table->rowCount(); ++row)
                found << table->item(row, 1)->text();
            return found;
        };
        // Replies are queued in the order the requests go out: the messages reply first, then the
        // copies.
        messages({"Own"});
        copies({"Copy 1", "Copy 2"});
        Button(dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(subjects(), (QStringList{"Copy 1", "Copy 2", "Own"}));

        // The half that is read finds nothing now; the other one fails.
        if (copiesFail) {
            // The messages half is read and finds nothing, while the copies half fails, so its
            // rows from the last search stay.
            messages({});
            failing();
        } else {
            failing();
            copies({});
        }
        Button(dialog, QDialogButtonBox::Apply)->click();
        // Two exchanges per search make four requests after two searches.
        QCOMPARE(server.sent.size(), std::size_t(4));
        // The half that was read replaces its old rows with what it found, which is nothing. The
        // half that failed keeps the rows it last listed.
        QCOMPARE(subjects(), (copiesFail ? QStringList{"Copy 1", "Copy 2"} : QStringList{"Own"}));
        QVERIFY(!bar->isHidden());

        messages({"Own", "Own again"});
        copies({"Copy 3"});
        // With both halves whole, Refresh lists only the new rows and hides the bar.
        bar->refreshButton()->click();
        QCOMPARE(subjects(), (QStringList{"Copy 3", "Own", "Own again"}));
        QVERIFY(bar->isHidden());

        // A reset forgets both halves: a half search after it lists only
        // what it read.
        Button(dialog, QDialogButtonBox::Reset)->click();
        // After Reset the failed half has no rows from before, so only the half that was read,
        // "Later", is listed.
        messages({"Later"});
        failing();
        Button(dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(subjects(), QStringList{"Later"});
        QVERIFY(!bar->isHidden());
    }

    void aMessageSearchOfWhichNothingWasReadKeepsTheRows_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no reply") << "no reply";
        QTest::newRow("refused, empty payload") << "refused";
        QTest::newRow("bytes that do not parse") << "unparsable";
    }

    // Neither exchange read: the messages shown stay under the bar, never
    // "nothing found"; Refresh searches again.
    void aMessageSearchOfWhichNothingWasReadKeepsTheRows()
    {
        QFETCH(QString, fault);
        MessageSearchDialog dialog(7, 5, nullptr);
        QTableWidget* table = Results(dialog);
        auto* bar = dialog.findChild<OutOfDateBar*>();
        QVERIFY(bar);
        ScriptedExchange server;
        kvis::data::SelectMessageReply own;
        own.add_message()->set_message_subject("Own");
        kvis::data::SelectMessageUserReply copies;
        copies.add_message()->set_message_subject("Copy");
        server.reply(own);
        server.reply(copies);
        Button(dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(table->rowCount(), 2);
        QVERIFY(bar->isHidden());

        // One failure is queued for each of the two exchanges, so neither half is read.
        for (int exchange = 0; exchange < 2; ++exchange) {
            if (fault == "no reply")
                server.fail();
            else if (fault == "refused")
                server.refuse();
            else
                server.replyBytes("\xff\xff\xff");
        }
        Button(dialog, QDialogButtonBox::Apply)->click();
        // Four requests after two searches; both old rows are still listed.
        QCOMPARE(server.sent.size(), std::size_t(4));
        QCOMPARE(table->rowCount(), 2);
        QVERIFY(!bar->isHidden());
        // The message dialog's bar text differs from the document dialogs' text.
        QCOMPARE(bar->text(), QStringLiteral("The search could not be made whole on the server: the messages listed "
                                             "may be incomplete or left from an earlier search."));

        kvis::data::SelectMessageReply none;
        kvis::data::SelectMessageUserReply noCopies;
        server.reply(none);
        server.reply(noCopies);
        bar->refreshButton()->click();
        // Refresh sends both requests again, six in all, and the empty whole replies clear the
        // table.
        QCOMPARE(server.sent.size(), std::size_t(6));
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(bar->isHidden());
    }

    void documentEditorsFitTheirSubject()
    {
        DocumentSearchEditor editor(nullptr);
        editor.show();
        // The editor is shown so that isVisible reflects which input its subject picks.
        QComboBox* predicates = editor.findChild<QComboBox*>(QStringLiteral("predicateComboBox"));
        auto texts = [predicates] {
            QStringList list;
            for (int i = 0; i < predicates->count(); ++i)
                list << predicates->itemText(i);
            return list;
        };
        // A name subject has four text predicates, and the text line is the visible input.
        QCOMPARE(texts(), QStringList({"Equal", "Not equal", "Like", "Not like"}));
        QVERIFY(editor.findChild<QLineEdit*>()->isVisible());
        QVERIFY(!editor.findChild<QDateEdit*>()->isVisible());
        // A date subject swaps in six predicates and shows the date input instead of the text
        // line.
        editor.setSubject(2);
        QCOMPARE(texts(), QStringList({"Equal", "Not equal", "Less than", "Greater than", "Less than or equal",
                                       "Greater than or equal"}));
        QVERIFY(!editor.findChild<QLineEdit*>()->isVisible());
        QVERIFY(editor.findChild<QDateEdit*>()->isVisible());
        // Predicate 5 exists only in the date list.
        editor.setPredicate(5);
        QCOMPARE(editor.getPredicate(), 5);
        // Content has only "Contains", so the predicate returns to 0.
        editor.setSubject(1);
        QCOMPARE(texts(), QStringList({"Contains"}));
        qInstallMessageHandler(CaptureWarnings);
        // Predicate 3 is out of range for a single-item list. It is ignored without a warning,
        // since only the setSubject calls appear in Warnings.
        editor.setPredicate(3);
        // Subjects 4 and -1 fall outside the list. Each logs a warning, and the subject stays 1.
        editor.setSubject(4);
        editor.setSubject(-1);
        // Passing nullptr restores Qt's default message handler.
        qInstallMessageHandler(nullptr);
        QCOMPARE(editor.getSubject(), 1);
        QCOMPARE(editor.getPredicate(), 0);
        QCOMPARE(Warnings, QStringList({"DocumentSearchEditor::setSubject(4): invalid index",
                                        "DocumentSearchEditor::setSubject(-1): invalid index"}));
        editor.setSubject(0);
        // Back on a name subject, predicate 4 is past its four entries, so the predicate stays 0.
        editor.setPredicate(4);
        QCOMPARE(editor.getPredicate(), 0);
    }

    // The subject list is translated once, by the first editor of the process.
    void laterEditorsKeepTheFirstSubjectTexts()
    {
        DocumentSearchEditor first(nullptr);
        // The second editor is built with the catalogue removed, yet its subjects still read as in
        // the first one, built while the catalogue was installed.
        QCoreApplication::removeTranslator(&m_translator);
        DocumentSearchEditor second(nullptr);
        // The catalogue is reinstalled at once, so the tests that follow still see translated
        // texts.
        QCoreApplication::installTranslator(&m_translator);
        QComboBox* subjects = second.findChild<QComboBox*>(QStringLiteral("subjectComboBox"));
        QCOMPARE(subjects->itemText(0), QStringLiteral("Document name"));
        QCOMPARE(subjects->itemText(3), QStringLiteral("Document modification date"));
        // The predicates are looked up each time.
        QCOMPARE(second.findChild<QComboBox*>(QStringLiteral("predicateComboBox"))->itemText(0),
                 QStringLiteral("Equal"));
    }

    void messageEditorsFitTheirSubject()
    {
        MessageSearchEditor editor(nullptr);
        editor.show();
        QComboBox* subjects = editor.findChild<QComboBox*>(QStringLiteral("subjectComboBox"));
        // A message editor has five subjects, from "Message from" to "Message modification date".
        QCOMPARE(subjects->count(), 5);
        QCOMPARE(subjects->itemText(0), QStringLiteral("Message from"));
        QCOMPARE(subjects->itemText(4), QStringLiteral("Message modification date"));
        // Subject 3 is a date: the date input shows and six predicates are offered.
        editor.setSubject(3);
        QVERIFY(editor.findChild<QDateEdit*>()->isVisible());
        QCOMPARE(editor.findChild<QComboBox*>(QStringLiteral("predicateComboBox"))->count(), 6);
        editor.setSubject(2);
        qInstallMessageHandler(CaptureWarnings);
        // Subject 2 has fewer than four predicates, so index 3 is ignored without a warning.
        editor.setPredicate(3);
        // Subject 5 is past the five entries. It logs a warning and subject 2 is kept.
        editor.setSubject(5);
        qInstallMessageHandler(nullptr);
        QCOMPARE(editor.getSubject(), 2);
        QCOMPARE(editor.getPredicate(), 0);
        QCOMPARE(Warnings, QStringList({"MessageSearchEditor::setSubject(5): invalid index"}));
    }

private:
    // Lives as long as the test object, because it stays installed across tests;
    // laterEditorsKeepTheFirstSubjectTexts removes it and installs it again.
    QTranslator m_translator;
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order,
// calling init before each test and, for each data row, its _data function first.
QTEST_MAIN(SearchDialogsTest)
#include "documentmessagesearch_test.moc"
