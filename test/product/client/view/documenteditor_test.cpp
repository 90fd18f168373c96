// The document editor window over a recording bus and a scripted exchanger:
// the permission matrix on actions, tool bars, docks and the roads of the
// pane; saves of the body alone, judged by their own reply only; the close
// question; web links and revisions; options.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "answeringexchange.h"
#include "documenteditoroptionsdialog.h"
#include "documenteditorview.h"
#include "failurenotice.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "modaldriver.h"
#include "pinnedlocale.h"
#include "printchooser.h"
#include "registry.h"
#include "scopedoverride.h"
#include "stackedmarks.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "sessionduration.h"
#include "settings.h"
#include "temporarysettings.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "urldockwidget.h"
#include "urllistwidget.h"
#include "offbusexchange.h"

using testing_support::ModalDriver;

namespace {

// Registered as the signed-in user in initTestCase and used as Doc's default owner, so a document
// built without an owner argument belongs to the current user.
const int MY_ID = 5;
// Differs from MY_ID, so a document built with it belongs to someone other than the signed-in
// user; aKeyOpenedDocumentOfAnotherOwnerKeepsOptionsAndHistoryOff relies on that difference.
const int OWNER_ID = 9;

// One request the editor delivered: the opcode pair and the serialized payload. Tests keep these
// in order so they can parse the last one sent.
struct Sent
{
    int major;
    int minor;
    std::string payload;
};

// Replies by (major, minor); what it was asked, in order.
class ScriptedExchanger : public OffBusExchange
{
public:
    // Scripted answers keyed by the (major, minor) pair. init clears them before every test
    // function, so no script carries over from one function to the next.
    std::map<std::pair<int, int>, std::string> replies;
    // Mutable because exchange is const. It records every call, including calls that had no
    // scripted reply, so a test can count round trips to the server.
    mutable std::vector<std::pair<int, int>> asked;

    // Every request with the same pair gets the same answer, because the request payload is
    // ignored. On a hit the reply is marked arrived, carries the scripted payload, and has both
    // error codes set to zero.
    Reply exchange(int majorOpcode, int minorOpcode, const std::string&) const override
    {
        asked.emplace_back(majorOpcode, minorOpcode);
        Reply reply;
        const auto found = replies.find({majorOpcode, minorOpcode});
        // On a miss the Reply is returned exactly as it was default-constructed.
        // listingsThatFailSaySo uses this, with no replies scripted, to make every listing fail.
        if (found == replies.end())
            return reply;
        reply.arrived = true;
        reply.payload = found->second;
        reply.majorErcode = reply.minorErcode = 0;
        return reply;
    }
};

// Records the window's requests and answers its saves as the script says.
struct Bus
{
    // Every request the joined editor delivered, of any opcode, in the order it was sent.
    std::vector<Sent> sent;
    // The return code put into each synthetic save reply. onlyItsOwnSuccessfulSaveClearsTheStar
    // shows that 0 keeps the star, while the default of 1 with a zero error clears it in the save
    // tests.
    int saveReturnCode = 1;
    // Passed as the reply's major error code. In onlyItsOwnSuccessfulSaveClearsTheStar, -1 makes
    // even return code 1 count as a failed save.
    int majorErcode = 0;

    // The editor is the connection's context, so the lambda is disconnected when the editor is
    // destroyed. Each test declares the Bus before its editor, so the Bus outlives the lambda that
    // captures it.
    void join(DocumentEditorView* editor)
    {
        QObject::connect(editor, &AbstractMainWindow::deliverRequest, editor,
                         [this, editor](int major, int minor, const std::string& payload) {
                             sent.push_back(Sent{major, minor, payload});
                             // Only major 53 is answered, and the answer goes back synchronously
                             // inside deliverRequest. A save's outcome is therefore settled by the
                             // time the triggered action returns.
                             if (major != 53)
                                 return;
                             // The reply is built fresh on every request from the current
                             // saveReturnCode and majorErcode. Changing either between saves takes
                             // effect at the next save.
                             kvis::data::UpdateDocumentReply reply;
                             reply.set_return_code(saveReturnCode);
                             // The request payload is passed back with the reply. This is what
                             // lets the editor recognise the reply as answering its own save;
                             // onlyItsOwnSuccessfulSaveClearsTheStar shows a foreign payload does
                             // not count.
                             editor->receiveReply(major, minor, payload, majorErcode, 0, reply.SerializeAsString());
                         });
    }

    // Counts the recorded requests with this major opcode, whatever their minor.
    int count(int major) const
    {
        int n = 0;
        for (const Sent& each : sent)
            n += each.major == major ? 1 : 0;
        return n;
    }
};

// Builds document 42, named "Notes". A negative permissions value leaves out the security
// descriptor entirely, which is what the matrix's "no descriptor" row needs. The default body's
// plain text, "Hello world", is 11 characters, the size the copy audit checks.
kvis::data::Document Doc(int permissions, int ownerId = MY_ID, const std::string& body = "<p>Hello world</p>")
{
    kvis::data::Document document;
    document.set_document_id(42);
    document.set_document_user_id(ownerId);
    document.set_document_name("Notes");
    document.set_document_body(body);
    // Zero still creates a descriptor, with permissions 0. Only negative values skip it.
    if (permissions >= 0)
        document.mutable_document_security_descriptor()->set_permissions(permissions);
    return document;
}

// Turns a CamelCase name into the action's object name. For example, "SelectAll" becomes
// "selectAllAction" and "ExportToPdfFile" becomes "exportToPdfFileAction".
QAction* Action(DocumentEditorView* editor, const char* name)
{
    // "Copy" is the action named "copyAction".
    QString objectName = QLatin1String(name) + QStringLiteral("Action");
    // Only the first character is lowered, so the name passed in must already match the object
    // name's CamelCase from the second letter on.
    objectName[0] = objectName[0].toLower();
    QAction* action = editor->findChild<QAction*>(objectName);
    // qFatal aborts the run, so a misspelt name fails at once instead of leading to a null
    // dereference later.
    if (action == nullptr)
        qFatal("no action %s", name);
    return action;
}

// Returns null when no tool bar has that object name. Callers dereference the result directly, so
// every name used must exist.
QToolBar* Bar(DocumentEditorView* editor, const char* name)
{
    return editor->findChild<QToolBar*>(QLatin1String(name));
}

// Plain words of one byte per character (single blanks stay single in HTML),
// so that the layout breaks lines as it would for real text.
QString Words(int length)
{
    // Every character is ASCII, so each adds exactly one byte to the UTF-8 HTML.
    // savesSendTheBodyAloneWithinTheLimit depends on this arithmetic.
    QString words(length, QLatin1Char('x'));
    // A blank goes at indices 63, 127, 191 and so on, but never at the last index. A length of 64
    // stays one word, and a length of 130 gets blanks at 63 and 127.
    for (int i = 63; i < length - 1; i += 64)
        words[i] = QLatin1Char(' ');
    return words;
}

// Moving to the end first makes the insertion append instead of replacing a selection. The insert
// marks the document modified, which the star checks rely on.
void TypeInto(DocumentEditorView* editor, const QString& text)
{
    editor->editor()->moveCursor(QTextCursor::End);
    editor->editor()->insertPlainText(text);
}

} // namespace

class DocumentEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        kvis::data::User user;
        user.set_user_id(MY_ID);
        // The registry singleton's user stays MY_ID for every test function. Ownership checks
        // therefore compare Doc's owner against it.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    // Runs before each test function: it sets up fresh temporary settings and puts m_exchanger in
    // place of the exchange.
    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // Emplacing into the optional starts the override. It stays active until cleanup resets
        // the optional.
        m_exchangeOverride.emplace(m_exchanger);
        m_exchanger.replies.clear();
        m_exchanger.asked.clear();
    }

    // Undoes init in reverse order: the exchange override goes first, then the temporary settings.
    void cleanup()
    {
        m_exchangeOverride.reset();
        m_settings.reset();
    }

    // Each row builds a new editor and checks the pane, the named actions and the tool bars
    // against that row's permission value.
    void thePermissionMatrix()
    {
        const struct
        {
            const char* name;
            int permissions;
            // The expected Qt::TextInteractionFlags as an int. 0 is NoTextInteraction, 1 is
            // selection by mouse only, and 19 is TextEditorInteraction (1|2|16). -1 means the pane
            // must be hidden, and its flags are not checked.
            int flags; // -1: hidden
            // Space-separated action names, each looked up through Action. SkipEmptyParts turns an
            // empty string into no checks at all.
            const char* enabled;
            const char* disabled;
            // Expected visibility of the standard and formatting tool bars once the window is
            // shown.
            bool standardBar, formattingBar;
        } cases[] = {
            {"view only", 1, 0, "Find", "SelectAll Copy Cut Paste Save Undo Print ExportToTextFile", false, false},
            {"view and copy", 1 | 256, 1, "Find SelectAll Copy", "Cut Paste Save Undo", true, false},
            {"view, update, no paste", 1 | 2 | 256, 19, "Find Copy Cut Save Undo Bold Replace", "Paste Print", true,
             true},
            {"everything", 1 | 2 | 128 | 256 | 512 | 1024 | 2048, 19,
             "Paste Cut Copy Print PrintPreview ExportToTextFile ExportToPdfFile Save", "", true, true},
            {"no descriptor", -1, -1, "", "Find Copy Save Print", false, false},
        };
        for (const auto& each : cases) {
            DocumentEditorView editor(Doc(each.permissions));
            // A child's isVisible is false while its window is hidden, so the window is shown
            // before the bars are checked.
            editor.show();
            QTextEdit* pane = editor.editor();
            if (each.flags < 0) {
                QVERIFY2(pane->isHidden(), each.name);
            } else {
                QVERIFY2(!pane->isHidden(), each.name);
                // The flags are cast to int so they can be compared with the plain number in the
                // table.
                QVERIFY2(int(pane->textInteractionFlags()) == each.flags, each.name);
            }
            // The QByteArray from toLatin1 lives until the end of the full expression, which
            // covers the call to Action.
            for (const QString& name : QString::fromLatin1(each.enabled).split(' ', Qt::SkipEmptyParts))
                QVERIFY2(Action(&editor, name.toLatin1())->isEnabled(), qPrintable(name + " in " + each.name));
            for (const QString& name : QString::fromLatin1(each.disabled).split(' ', Qt::SkipEmptyParts))
                QVERIFY2(!Action(&editor, name.toLatin1())->isEnabled(), qPrintable(name + " in " + each.name));
            QVERIFY2(Bar(&editor, "StandardToolBar")->isVisible() == each.standardBar, each.name);
            QVERIFY2(Bar(&editor, "FormattingToolBar")->isVisible() == each.formattingBar, each.name);
            // The icon bar is expected hidden under every row.
            QVERIFY2(!Bar(&editor, "IconToolBar")->isVisible(), each.name);
            // Options and the revision history stay enabled in every row, even with no descriptor.
            // Doc's default owner is MY_ID; compare
            // aKeyOpenedDocumentOfAnotherOwnerKeepsOptionsAndHistoryOff.
            QVERIFY2(editor.optionsAction()->isEnabled(), each.name);
            QVERIFY2(editor.revisionDock()->toggleViewAction()->isEnabled(), each.name);
        }
    }

    // A print to a file is an export to PDF: under a key that allows printing
    // but not exports, neither the print dialog nor the preview's print offers
    // a file or writes one, and with no printer left the window says why.
    void aPrintGoesToAFileOnlyUnderTheExportPermission()
    {
        // This chooser opens no real dialog. The print dialog is accepted at once with a PDF file
        // already named, the preview presses its own Print action, and the printer list comes from
        // the row.
        class Chooser : public PrintChooser
        {
        public:
            int execPrintDialog(QPrintDialog& dialog) const override
            {
                // Counted only here. A preview row that expects a dialog can therefore reach it
                // only through the preview's Print action.
                ++dialogs;
                // Records whether the editor left the print-to-file option on before the scripted
                // user picks a file anyway.
                fileOffered = dialog.testOption(QAbstractPrintDialog::PrintToFile);
                // A user who names a file all the same.
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                // The file is named whatever the option says. A file on disk then shows that the
                // editor's own path wrote it, and a missing file shows that the editor refused.
                dialog.printer()->setOutputFileName(pdf);
                return QDialog::Accepted;
            }
            int execPrintPreview(QPrintPreviewDialog& dialog) const override
            {
                // Looks for the action under Qt's own QPrintPreviewDialog translation context, so
                // the match still works once a translator is installed.
                const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
                for (QAction* action : dialog.findChildren<QAction*>()) {
                    if (action->text() == print) {
                        action->trigger();
                        break;
                    }
                }
                // The preview is never run modally, so this returns whatever result its Print
                // action left behind.
                return dialog.result();
            }
            // An empty list means no printer is installed for that row.
            QStringList printerNames() const override { return printers; }

            QString pdf;
            QStringList printers;
            // Both fields are mutable because the overridden methods are const.
            mutable int dialogs = 0;
            mutable bool fileOffered = false;
        };
        // The two sets differ only by 1024. The rows show that this bit alone decides whether a
        // file is offered and written.
        const int print = 1 | 2048;
        const int printAndExport = 1 | 1024 | 2048;
        const struct
        {
            const char* name;
            int permissions;
            // The action to trigger: "Print" or "PrintPreview".
            const char* road;
            QStringList printers;
            // Whether execPrintDialog ran exactly once.
            bool dialog;
            bool fileOffered;
            bool written;
            // A key in the AbstractTextReader context for the message the window must show, or
            // null when no message box may appear.
            const char* says;
        } cases[] = {
            {"print, no export", print, "Print", {"Office"}, true, false, false, "NoPrintToFile"},
            {"print, no export, no printer", print, "Print", {}, false, false, false, "NoPrinterNorFile"},
            {"print and export", printAndExport, "Print", {}, true, true, true, nullptr},
            {"preview, no export", print, "PrintPreview", {"Office"}, true, false, false, nullptr},
            {"preview, no export, no printer", print, "PrintPreview", {}, false, false, false, "NoPrinterNorFile"},
            {"preview and export", printAndExport, "PrintPreview", {}, true, true, true, nullptr},
        };
        for (const auto& each : cases) {
            // A new folder for each row, so a file left by one row cannot satisfy the check in the
            // next. The folder is removed when the iteration ends.
            QTemporaryDir folder;
            Chooser chooser;
            chooser.pdf = folder.filePath(QStringLiteral("printed.pdf"));
            chooser.printers = each.printers;
            // Declared before the editor, so the override outlives it and is undone at the end of
            // the iteration.
            const testing_support::ScopedOverride<PrintChooser> choosing(chooser);
            Bus bus;
            DocumentEditorView editor(Doc(each.permissions));
            bus.join(&editor);
            editor.show();
            ModalDriver driver;
            QString said;
            if (each.says != nullptr)
                driver.answer<QMessageBox>([&said](QMessageBox* box) {
                    said = box->text();
                    box->accept();
                });
            QVERIFY2(Action(&editor, each.road)->isEnabled(), each.name);
            Action(&editor, each.road)->trigger();
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(' ')));
            QVERIFY2((chooser.dialogs == 1) == each.dialog, each.name);
            QVERIFY2(chooser.fileOffered == each.fileOffered, each.name);
            QVERIFY2(QFile::exists(chooser.pdf) == each.written, each.name);
            // Exactly one -20 request is sent when a file was written, and none otherwise.
            QVERIFY2(bus.count(-20) == (each.written ? 1 : 0), each.name);
            if (each.says != nullptr) {
                const QString text = QCoreApplication::translate("AbstractTextReader", each.says);
                // Guards against a missing translation: without it the check below would compare
                // the key against itself.
                QVERIFY2(text != QLatin1String(each.says), each.says);
                QVERIFY2(said == text, qPrintable(said));
            }
        }
    }

    // Each copy route, whether the action, Ctrl+C or Cut, sends the same -12 audit. No paste route
    // gets past a key that refuses pasting.
    void everyRoadPassesTheGateAndIsAuditedLikeTheMenu()
    {
        // Copy allowed: menu and keyboard send (-12); paste refused: no road pastes.
        Bus bus;
        DocumentEditorView editor(Doc(1 | 2 | 256));
        bus.join(&editor);
        editor.show();
        // Key clicks need a mapped window, so the test waits for it to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.editor()->selectAll();
        Action(&editor, "Copy")->trigger();
        QCOMPARE(bus.count(-12), 1);
        QTest::keyClick(editor.editor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(bus.count(-12), 2);
        kvis::data::LogEventCopyDocumentToClipboardRequest audit;
        // The last request is the Ctrl+C audit. Its payload must parse as a
        // LogEventCopyDocumentToClipboardRequest.
        QVERIFY(audit.ParseFromString(bus.sent.back().payload));
        QCOMPARE(audit.document().document_id(), 42);
        // The size is the length of the selected plain text, 11 for "Hello world", and not the
        // length of the HTML.
        QCOMPARE(audit.size(), int(QStringLiteral("Hello world").size()));
        // A cut is audited as a copy.
        editor.editor()->selectAll();
        Action(&editor, "Cut")->trigger();
        // A cut adds a third -12 request, not a request with another opcode.
        QCOMPARE(bus.count(-12), 3);

        // The clipboard holds the text before the three paste routes are tried: the action, Ctrl+V
        // and a middle-button click.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        Action(&editor, "Paste")->trigger();
        QTest::keyClick(editor.editor(), Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(editor.editor()->viewport(), Qt::MiddleButton);
        QVERIFY(!editor.editor()->toPlainText().contains(QStringLiteral("pasted")));
        // Besides the text staying out of the pane, no -18 request may be sent for a refused
        // paste.
        QCOMPARE(bus.count(-18), 0);

        // View only: not even the keyboard copies.
        Bus readOnlyBus;
        DocumentEditorView reader(Doc(1));
        readOnlyBus.join(&reader);
        reader.show();
        reader.editor()->selectAll();
        // The clipboard is cleared first, so an empty clipboard afterwards means nothing was
        // copied, not that nothing was there to begin with.
        QApplication::clipboard()->clear();
        QTest::keyClick(reader.editor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(readOnlyBus.count(-12), 0);
        QVERIFY(QApplication::clipboard()->text().isEmpty());

        // Paste allowed: the keyboard pastes and is audited as the menu is.
        Bus pasteBus;
        // The "Paste allowed" key. Ctrl+V and the action each send one -18, two in total.
        DocumentEditorView writer(Doc(1 | 2 | 128));
        pasteBus.join(&writer);
        writer.show();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClick(writer.editor(), Qt::Key_V, Qt::ControlModifier);
        Action(&writer, "Paste")->trigger();
        QCOMPARE(pasteBus.count(-18), 2);
    }

    // With extra 0 the HTML is exactly 1048576 bytes and is saved. With extra 1 it is one byte
    // over and is refused with a message.
    void savesSendTheBodyAloneWithinTheLimit()
    {
        for (int extra : {0, 1}) {
            Bus bus;
            // Starting from an empty body makes the HTML frame measured below only the editor's
            // own wrapper.
            DocumentEditorView editor(Doc(3, MY_ID, ""));
            bus.join(&editor);
            // Fill the text until its HTML is exactly 1 MiB (+ extra) bytes:
            // plain letters add one byte each to the paragraph's frame.
            QTextDocument* text = editor.editor()->document();
            text->setPlainText(QStringLiteral("x"));
            // The frame is the HTML size of a one-letter text minus that letter. If "x" gives F+1
            // bytes, Words(1048576 - F) gives exactly 1048576.
            const int frame = text->toHtml().toUtf8().size() - 1;
            text->setPlainText(Words(1048576 - frame + extra));
            const int size = text->toHtml().toUtf8().size();
            // Guards the arithmetic. If the HTML escaped or added anything, the test fails here
            // and not at the save.
            QCOMPARE(size, 1048576 + extra);
            ModalDriver driver;
            QString shown;
            // Only the oversize round expects a message box. In the other round, a box would be
            // unexpected.
            if (extra == 1)
                driver.answer<QMessageBox>([&shown](QMessageBox* box) {
                    shown = box->text();
                    box->accept();
                });
            Action(&editor, "Save")->trigger();
            if (extra == 0) {
                // The save's Document, compared byte for byte with one that holds only id 42 and
                // the body, shows that no name, owner or descriptor is sent.
                QCOMPARE(bus.count(53), 1);
                kvis::data::UpdateDocumentRequest update;
                QVERIFY(update.ParseFromString(bus.sent.back().payload));
                kvis::data::Document expected;
                expected.set_document_id(42);
                expected.set_document_body(update.document().document_body());
                QCOMPARE(update.document().SerializeAsString(), expected.SerializeAsString());
                // The Bus answered synchronously with code 1, so the modified flag and the star
                // are already cleared when the trigger returns.
                QVERIFY(!editor.editor()->document()->isModified());
                QVERIFY(!editor.windowTitle().contains(QLatin1Char('*')));
            } else {
                QCOMPARE(bus.count(53), 0);
                // One byte over gives the count 1 in both parts of the message.
                QVERIFY(shown.startsWith(QStringLiteral("The document contains 1 excess characters.")));
                QVERIFY(shown.endsWith(QStringLiteral("Please delete at least 1 characters.")));
            }
        }
        // An unmodified text sends nothing.
        Bus bus;
        // The default body is never edited, so the document is unmodified and Save sends no 53.
        DocumentEditorView editor(Doc(3));
        bus.join(&editor);
        Action(&editor, "Save")->trigger();
        QCOMPARE(bus.count(53), 0);
    }

    // The user's own paragraph, longer than a reading pane lays out
    // cheaply, opens as one paragraph and goes back as one: the bounds of a
    // reading pane would put paragraph breaks into it, and Save would store
    // them. A revision of it, which is only read, is split as in any reader.
    void aLongParagraphOpensWholeAndIsSavedWhole()
    {
        // 20000 characters with a blank every 64, all in one paragraph.
        const QString words = Words(20000);
        const std::string body = QString(QStringLiteral("<p>") + words + QStringLiteral("</p>")).toStdString();
        Bus bus;
        DocumentEditorView editor(Doc(3, MY_ID, body));
        bus.join(&editor);
        editor.show();
        QTextDocument* text = editor.editor()->document();
        // One block means the editor added no paragraph breaks when it loaded the body.
        QCOMPARE(text->blockCount(), 1);
        QCOMPARE(text->toPlainText(), words);
        QVERIFY(!editor.editor()->isReadOnly());
        QVERIFY(!editor.failureNotice()->isShown());
        // An edit is needed, since an unmodified text sends nothing.
        TypeInto(&editor, QStringLiteral(" more"));
        Action(&editor, "Save")->trigger();
        QCOMPARE(bus.count(53), 1);
        kvis::data::UpdateDocumentRequest update;
        QVERIFY(update.ParseFromString(bus.sent.back().payload));
        QTextDocument saved;
        // The saved HTML is parsed back into a document so its blocks can be counted. There must
        // still be one.
        saved.setHtml(QString::fromStdString(update.document().document_body()));
        QCOMPARE(saved.blockCount(), 1);
        QCOMPARE(saved.toPlainText(), words + QStringLiteral(" more"));

        kvis::data::SelectDocumentReply revisions;
        revisions.add_document()->mutable_sys_period()->set_from("2026-01-05 09:00:00");
        // One revision entry, answered by (37, -52), with its body answered by (37, -4): the same
        // long paragraph.
        m_exchanger.replies[{37, -52}] = revisions.SerializeAsString();
        kvis::data::SelectDocumentReply revision;
        revision.add_document()->set_document_body(body);
        m_exchanger.replies[{37, -4}] = revision.SerializeAsString();
        editor.revisionDock()->toggleViewAction()->trigger();
        // Called directly on the first item, with no click needed.
        editor.revisionClicked(editor.revisionList()->item(0));
        // The revision is shown in a different QTextDocument, so the user's edited text is set
        // aside and not overwritten.
        QVERIFY(editor.editor()->document() != text);
        QVERIFY(editor.editor()->document()->blockCount() > 1);
        // With the newlines between blocks removed, the words come back whole. The breaks were
        // inserted, and no character was replaced by one.
        QCOMPARE(editor.editor()->toPlainText().remove(QLatin1Char('\n')), words);
    }

    // A body the editor cannot take as it is opens for reading, and the
    // window says why at once, before anything is typed: one beyond the
    // editors' limit is shown in part (saved, it would replace the document
    // with its beginning and the closing line); one with a paragraph too
    // long to edit is shown as a reader shows it; one that the editor would
    // save larger than a body may be could not be saved after an edit. The
    // text is only read, whatever the key allows, also after the revision
    // history applied the key again; Save is off and refuses, and the
    // window says why.
    void aBodyThatCannotBeSavedOpensForReading_data()
    {
        // Each row gives the body, the exact notice expected, and whether the shown text ends with
        // the partial-body line.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("shownInPart");
        const std::string paragraph = "<p>The travel budget is under review.</p>";
        std::string large;
        // The loop stops only once the size is strictly above MAX_BYTES, overshooting by at most
        // one 41-byte paragraph.
        while (large.size() <= std::size_t(HtmlBounds::MAX_BYTES))
            large += paragraph;
        QTest::newRow("beyond the limit") << QByteArray::fromStdString(large)
                                          << HtmlBounds::partialBodyNotEditableText() << true;
        std::string words;
        // Seven-byte words are added until the text passes 600*1024 bytes, all inside a single
        // paragraph.
        while (words.size() <= 600 * 1024)
            words += "budget ";
        QTest::newRow("a paragraph too long to edit")
            << QByteArray::fromStdString("<p>" + words + "</p>")
            << QStringLiteral("This text holds paragraphs too long to be edited here: it is shown for reading, "
                              "and it cannot be changed or saved here.")
            << false;
        std::string short_;
        // 12000 paragraphs of 13 bytes each, 156000 bytes in all.
        for (int i = 0; i < 12000; ++i)
            short_ += "<p>Budget</p>";
        QTest::newRow("larger once saved again")
            << QByteArray::fromStdString(short_)
            << QStringLiteral("This text would be larger than a text can be saved once it is saved again here: "
                              "it cannot be changed or saved here.")
            << false;
        std::string longList = "<ol type=\"i\">";
        // 100 items more than MAX_LIST_ITEMS, in a lower-roman ordered list.
        for (int i = 0; i < HtmlBounds::MAX_LIST_ITEMS + 100; ++i)
            longList += "<li>Budget</li>";
        QTest::newRow("a numbered list longer than a list is kept whole")
            << QByteArray::fromStdString(longList + "</ol>") << HtmlBounds::restructuredNotEditableText() << false;
        // Marks past the bounds are shown after a character the body does
        // not hold, which a save would write into it.
        QTest::newRow("a letter under 40 marks")
            << QByteArray::fromStdString(testing_support::StackedMarks(1, 40))
            << HtmlBounds::clustersBrokenNotEditableText() << false;
        QTest::newRow("marks past the body's budget")
            << QByteArray::fromStdString(
                   testing_support::StackedMarks(int(HtmlBounds::MAX_JOINED_CHARACTERS / 19) + 100, 20))
            << HtmlBounds::clustersBrokenNotEditableText() << false;
    }

    // The key would allow editing and pasting, so any read-only state must come from the body
    // alone.
    void aBodyThatCannotBeSavedOpensForReading()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        QFETCH(bool, shownInPart);
        kvis::data::SelectDocumentReply revisions;
        revisions.add_document()->mutable_sys_period()->set_from("2026-01-05 09:00:00");
        // A history with one entry, so toggling the dock has something to load.
        m_exchanger.replies[{37, -52}] = revisions.SerializeAsString();
        Bus bus;
        DocumentEditorView editor(Doc(1 | 2 | 128 | 256, MY_ID, body.toStdString()));
        bus.join(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Trimmed, because the text may end in a blank after the partial-body line.
        QCOMPARE(editor.editor()->toPlainText().trimmed().endsWith(HtmlBounds::partialBodyLine()), shownInPart);
        QCOMPARE(editor.failureNotice()->text(), notice);
        // The first pass checks the state as the document opens. The dock toggles at its end make
        // the second pass check the state after the history has applied the key again.
        for (const char* when : {"as it opens", "after the revision history"}) {
            QVERIFY2(editor.editor()->isReadOnly(), when);
            QVERIFY2(!(editor.editor()->textInteractionFlags() & Qt::TextEditable), when);
            for (const char* name : {"Save", "Paste", "Cut", "Undo", "Bold"})
                QVERIFY2(!Action(&editor, name)->isEnabled(), qPrintable(QString::fromLatin1(name) + " " + when));
            QVERIFY2(Action(&editor, "Copy")->isEnabled(), when);
            QVERIFY2(!Bar(&editor, "FormattingToolBar")->isVisible(), when);
            editor.editor()->moveCursor(QTextCursor::End);
            // Typing through a read-only pane must leave the document unmodified.
            QTest::keyClicks(editor.editor(), QStringLiteral("typed"));
            QVERIFY2(!editor.editor()->document()->isModified(), when);
            editor.revisionDock()->toggleViewAction()->trigger();
            // Hiding the history is what hands the document its own rights back; see the end of
            // theRevisionViewKeepsTheDocumentsCopyBit.
            editor.revisionDock()->toggleViewAction()->trigger();
        }
        // Asked to save all the same, it refuses and says why.
        editor.editor()->document()->setModified(true);
        // The notice is cleared, so seeing it again proves that saveDocument set it.
        editor.failureNotice()->clear();
        // The driver has no answers, so any dialog counts as unexpected. The refusal must appear
        // in the notice only.
        ModalDriver driver;
        editor.saveDocument();
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(bus.count(53), 0);
        QCOMPARE(editor.failureNotice()->text(), notice);
    }

    // Marks within the bounds, on one letter or across the body (past what
    // the pre-scan vouches for, so that the full bounds read it), stay
    // editable and are saved as they came, with nothing written between.
    void marksWithinTheBoundsStayEditable_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The expected HtmlPrescan::isOrdinary result. The second row is built to be not ordinary,
        // so the full bounds read it.
        QTest::addColumn<bool>("ordinary");
        QTest::newRow("a letter under 30 marks")
            << QByteArray::fromStdString(testing_support::StackedMarks(1, 30)) << true;
        QTest::newRow("marks within the body's budget")
            << QByteArray::fromStdString(
                   testing_support::StackedMarks(int(HtmlBounds::MAX_JOINED_CHARACTERS / 2 / 19) + 100, 20))
            << false;
    }

    void marksWithinTheBoundsStayEditable()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ordinary);
        // Guards that each row takes the path it was built for.
        QCOMPARE(HtmlPrescan::isOrdinary(QString::fromUtf8(body)), ordinary);
        QTextDocument sent;
        // Plain text from a plain parse of the same body. The saved text must equal it plus "
        // more", so nothing was written between the marks.
        sent.setHtml(QString::fromUtf8(body));
        Bus bus;
        DocumentEditorView editor(Doc(3, MY_ID, body.toStdString()));
        bus.join(&editor);
        editor.show();
        QVERIFY(!editor.editor()->isReadOnly());
        QVERIFY(!editor.failureNotice()->isShown());
        TypeInto(&editor, QStringLiteral(" more"));
        Action(&editor, "Save")->trigger();
        QCOMPARE(bus.count(53), 1);
        kvis::data::UpdateDocumentRequest update;
        QVERIFY(update.ParseFromString(bus.sent.back().payload));
        QTextDocument saved;
        saved.setHtml(QString::fromStdString(update.document().document_body()));
        QCOMPARE(saved.toPlainText(), sent.toPlainText() + QStringLiteral(" more"));
    }

    void onlyItsOwnSuccessfulSaveClearsTheStar()
    {
        // Two failing outcomes: return code 0 with no error, and return code 1 with major error
        // -1. Both must keep the star.
        for (const auto& [returnCode, majorErcode] : std::vector<std::pair<int, int>>{{0, 0}, {1, -1}}) {
            Bus bus;
            bus.saveReturnCode = returnCode;
            bus.majorErcode = majorErcode;
            // The window lives on the heap and is watched through a QPointer, so the checks can
            // see whether closing destroyed it.
            auto* editor = new DocumentEditorView(Doc(3));
            QPointer<DocumentEditorView> alive(editor);
            bus.join(editor);
            editor->show();
            TypeInto(editor, QStringLiteral(" more"));
            QVERIFY(editor->windowTitle().contains(QLatin1Char('*')));
            // Someone else's successful save of the same document says nothing.
            kvis::data::UpdateDocumentRequest other;
            other.mutable_document()->set_document_id(42);
            kvis::data::UpdateDocumentReply made;
            made.set_return_code(1);
            // The request payload is not one this editor sent, although the document id matches
            // and the code is 1. The star stays.
            editor->receiveReply(53, -1, other.SerializeAsString(), 0, 0, made.SerializeAsString());
            QVERIFY(editor->windowTitle().contains(QLatin1Char('*')));
            // A refused save from the close question keeps text and window.
            ModalDriver driver;
            // Save is chosen at the close question. The Bus then answers with this round's failing
            // outcome.
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
            editor->close();
            // Lets any events queued by the close run before the window's state is checked.
            QCoreApplication::processEvents();
            QVERIFY(alive);
            QVERIFY(editor->isVisible());
            QVERIFY(editor->editor()->document()->isModified());
            QVERIFY(editor->failureNotice()->isShown());
            // The window is still alive, so it is deleted here. The next round builds a new one.
            delete editor;
        }
    }

    void closingWhileARevisionIsShownStillAsksAboutTheText()
    {
        kvis::data::SelectDocumentReply revisions;
        revisions.add_document()->mutable_sys_period()->set_from("2026-01-05 09:00:00");
        m_exchanger.replies[{37, -52}] = revisions.SerializeAsString();
        DocumentEditorView editor(Doc(3));
        editor.show();
        // The edit comes before the history is shown, so the user's text is modified while the
        // revision is on screen.
        TypeInto(&editor, QStringLiteral(" unsaved"));
        editor.revisionDock()->toggleViewAction()->trigger();
        QVERIFY(editor.editor()->isReadOnly());
        ModalDriver driver;
        QString asked;
        driver.answer<QMessageBox>([&asked](QMessageBox* box) {
            asked = box->text();
            // Cancel keeps the window open.
            box->button(QMessageBox::Cancel)->click();
        });
        editor.close();
        // The question names the document by Doc's name.
        QCOMPARE(asked, QStringLiteral("Do you want to save changes you made to Notes?"));
        QVERIFY(editor.isVisible());
        // Hiding the history brings the text back, unsaved edits included.
        editor.revisionDock()->toggleViewAction()->trigger();
        // Hiding the history restores the set-aside text with its unsaved ending, and editing too.
        QVERIFY(editor.editor()->toPlainText().endsWith(QStringLiteral("unsaved")));
        QVERIFY(!editor.editor()->isReadOnly());
    }

    void aKeyOpenedDocumentOfAnotherOwnerKeepsOptionsAndHistoryOff()
    {
        // The key allows editing, yet another owner's document keeps options, history and link
        // drops off.
        DocumentEditorView editor(Doc(1 | 2 | 256, OWNER_ID));
        QVERIFY(!editor.optionsAction()->isEnabled());
        QVERIFY(!editor.revisionDock()->toggleViewAction()->isEnabled());
        QVERIFY(!editor.urlDock()->acceptDrops());
        // Keeps the last disabled tool button found. This proves only that at least one button is
        // disabled.
        QToolButton* add = nullptr;
        for (QToolButton* button : editor.urlDock()->findChildren<QToolButton*>())
            if (!button->isEnabled())
                add = button;
        QVERIFY(add != nullptr); // read-only: the change buttons are off
    }

    void theLinkListIsLoadedOnceAndOnlyWithHttps()
    {
        kvis::data::SelectDocumentWebpageReply links;
        // Only two of the three links begin with https when compared without case. The plain http
        // one must be dropped.
        for (const char* url : {"https://example.com/a", "http://example.com/plain", "HTTPS://Example.com/Caps"}) {
            auto* link = links.add_document_webpage();
            link->set_document_webpage_document_id(42);
            link->set_document_webpage_url(url);
            link->set_document_webpage_description("d");
        }
        m_exchanger.replies[{38, 1}] = links.SerializeAsString();
        DocumentEditorView editor(Doc(3));
        editor.show();
        QAction* toggle = editor.urlDock()->toggleViewAction();
        // The dock is shown, hidden and shown again. The list shown after the second showing must
        // still hold the first load's items.
        toggle->trigger();
        toggle->trigger();
        toggle->trigger();
        auto* list = editor.urlDock()->findChild<UrlListWidget*>();
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        // The list sorts as the user's locale does; the test runs in the
        // pinned C locale, whose order is the texts' code-unit order.
        QCOMPARE(QLocale::system().collation().name(), QStringLiteral("C"));
        QCOMPARE(texts, (QStringList{"HTTPS://Example.com/Caps", "https://example.com/a"}));
        // Every exchange is counted, and the total stays at two after the dock was shown twice.
        QCOMPARE(int(m_exchanger.asked.size()), 2);
    }

    void revisionsWithoutAStartAreLeftOutAndTwoAnswersShowNothing()
    {
        kvis::data::SelectDocumentReply revisions;
        for (const char* from : {"2026-03-01 10:00:00", "", "2026-01-05 09:00:00"}) {
            kvis::data::Document* revision = revisions.add_document();
            revision->set_document_name("Notes");
            // An empty string stands for an entry built without any sys_period.
            if (*from != '\0')
                revision->mutable_sys_period()->set_from(from);
        }
        m_exchanger.replies[{37, -52}] = revisions.SerializeAsString();
        kvis::data::SelectDocumentReply two;
        two.add_document()->set_document_body("<p>one</p>");
        two.add_document()->set_document_body("<p>two</p>");
        // A body request answered with two documents is ambiguous, and the pane must show nothing.
        m_exchanger.replies[{37, -4}] = two.SerializeAsString();
        DocumentEditorView editor(Doc(3));
        editor.show();
        editor.revisionDock()->toggleViewAction()->trigger();
        QListWidget* list = editor.revisionList();
        QCOMPARE(list->count(), 2);
        // The item's UserRole holds its start string, and the entry without a start is left out.
        // The first of the two remaining entries is the one listed first in the reply.
        QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("2026-03-01 10:00:00"));
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Notes revised ")));
        editor.revisionClicked(list->item(1));
        QVERIFY(editor.editor()->toPlainText().isEmpty());
        kvis::data::SelectDocumentReply one;
        one.add_document()->set_document_body("<p>first draft</p>");
        m_exchanger.replies[{37, -4}] = one.SerializeAsString();
        // The same item clicked again, after the reply has changed, shows the new body. The body
        // is fetched on each click and not kept.
        editor.revisionClicked(list->item(1));
        QCOMPARE(editor.editor()->toPlainText(), QStringLiteral("first draft"));

    }

    // The revisions are the document's text: the revision view opens no road
    // that the document keeps closed, and no more than viewing and copying.
    void theRevisionViewKeepsTheDocumentsCopyBit()
    {
        kvis::data::SelectDocumentReply revisions;
        revisions.add_document()->mutable_sys_period()->set_from("2026-01-05 09:00:00");
        m_exchanger.replies[{37, -52}] = revisions.SerializeAsString();
        kvis::data::SelectDocumentReply one;
        one.add_document()->set_document_body("<p>first draft</p>");
        m_exchanger.replies[{37, -4}] = one.SerializeAsString();
        const struct
        {
            const char* name;
            int permissions;
            bool copies;
        } cases[] = {
            {"copy bit off", 1 | 2 | 128 | 512 | 1024 | 2048, false},
            {"copy bit on", 1 | 2 | 256 | 2048, true},
        };
        for (const auto& each : cases) {
            Bus bus;
            DocumentEditorView editor(Doc(each.permissions));
            bus.join(&editor);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            editor.revisionDock()->toggleViewAction()->trigger();
            editor.revisionClicked(editor.revisionList()->item(0));
            QCOMPARE(editor.editor()->toPlainText(), QStringLiteral("first draft"));
            QVERIFY2(Action(&editor, "Copy")->isEnabled() == each.copies, each.name);
            QVERIFY2(Action(&editor, "SelectAll")->isEnabled() == each.copies, each.name);
            for (const char* closed : {"Cut", "Paste", "Print", "ExportToTextFile", "ExportToPdfFile", "Save"})
                QVERIFY2(!Action(&editor, closed)->isEnabled(), qPrintable(QLatin1String(closed) + " in " + each.name));
            QVERIFY2(editor.editor()->isReadOnly(), each.name);
            editor.editor()->selectAll();
            // The clipboard is cleared before Ctrl+C and the action are both tried, so its text
            // reflects this revision only.
            QApplication::clipboard()->clear();
            QTest::keyClick(editor.editor(), Qt::Key_C, Qt::ControlModifier);
            Action(&editor, "Copy")->trigger();
            QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("first draft")) == each.copies,
                     each.name);
            // Two -12 audits, one for Ctrl+C and one for the action, when copying is allowed, and
            // none otherwise.
            QVERIFY2(bus.count(-12) == (each.copies ? 2 : 0), each.name);
            // Leaving the history gives the document its own rights back.
            editor.revisionDock()->toggleViewAction()->trigger();
            // Both keys include 2, and Save comes back once the history is hidden.
            QVERIFY2(Action(&editor, "Save")->isEnabled(), each.name);
        }
    }

    // A revision history or a link list that cannot be read says so: the
    // empty list is no answer.
    void listingsThatFailSaySo_data()
    {
        // 0 selects the revision dock and 1 the link dock.
        QTest::addColumn<int>("dock");
        QTest::newRow("revisions") << 0;
        QTest::newRow("web links") << 1;
    }

    void listingsThatFailSaySo()
    {
        QFETCH(int, dock);
        // init left no replies scripted, so every listing request gets an unanswered Reply. The
        // notice must report this as a failure and not as an empty list.
        DocumentEditorView editor(Doc(3));
        editor.show();
        if (dock == 0)
            editor.revisionDock()->toggleViewAction()->trigger();
        else
            editor.urlDock()->toggleViewAction()->trigger();
        QCOMPARE(editor.failureNotice()->text(),
                 QStringLiteral("The listing could not be read from the server; what is shown may be incomplete."));
    }

    // A listing the server refused, by its error pair or by its SQL
    // diagnostic, is no empty one: what the editor showed stays, and it
    // says the listing failed.
    void aRefusedListingIsNoEmptyOne_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<bool>("byDiagnostic");
        for (const char* listing : {"web links", "revisions", "revision"}) {
            QTest::addRow("%s / error pair", listing) << QString::fromLatin1(listing) << false;
            QTest::addRow("%s / SQL diagnostic", listing) << QString::fromLatin1(listing) << true;
        }
    }

    void aRefusedListingIsNoEmptyOne()
    {
        QFETCH(QString, listing);
        QFETCH(bool, byDiagnostic);
        // Read by reference at every exchange. It is flipped only after a first sound load, so a
        // refusal meets a list that already shows items.
        bool refuse = false;
        testing_support::AnsweringExchange exchange(
            [&](int major, int minor, const std::string&, std::string& reply) {
                // Major 38 serves the links. Everything else is the document requests: minor -52
                // is the history list, and any other minor is a revision body.
                if (major == 38) {
                    kvis::data::SelectDocumentWebpageReply links;
                    if (refuse)
                        links.mutable_sql_diag_rec()->set_sqlc(-1);
                    else
                        links.add_document_webpage()->set_document_webpage_url("https://example.com/a");
                    reply = links.SerializeAsString();
                } else {
                    kvis::data::SelectDocumentReply documents;
                    if (refuse)
                        documents.mutable_sql_diag_rec()->set_sqlc(-1);
                    else if (minor == -52)
                        documents.add_document()->mutable_sys_period()->set_from("2026-01-05 09:00:00");
                    else
                        documents.add_document()->set_document_body("<p>first draft</p>");
                    reply = documents.SerializeAsString();
                }
                // Error-pair rows return through Refuse. Diagnostic rows return true and let the
                // payload's diagnostic record carry the refusal.
                return refuse && !byDiagnostic ? testing_support::AnsweringExchange::Refuse(reply) : true;
            });
        DocumentEditorView editor(Doc(3));
        editor.show();
        const QString failed =
            QStringLiteral("The listing could not be read from the server; what is shown may be incomplete.");
        if (listing == QLatin1String("web links")) {
            QAction* toggle = editor.urlDock()->toggleViewAction();
            toggle->trigger();
            auto* list = editor.urlDock()->findChild<UrlListWidget*>();
            QCOMPARE(list->count(), 1);
            toggle->trigger();
            refuse = true;
            toggle->trigger();
            // After the refused reload, the earlier item is still listed.
            QCOMPARE(list->count(), 1);
        } else {
            editor.revisionDock()->toggleViewAction()->trigger();
            QCOMPARE(editor.revisionList()->count(), 1);
            if (listing == QLatin1String("revisions")) {
                editor.revisionDock()->toggleViewAction()->trigger();
                refuse = true;
                editor.revisionDock()->toggleViewAction()->trigger();
            } else {
                editor.revisionClicked(editor.revisionList()->item(0));
                QCOMPARE(editor.editor()->toPlainText(), QStringLiteral("first draft"));
                refuse = true;
                // Only the notice is checked after the refused revision, not the text that stays
                // shown.
                editor.revisionClicked(editor.revisionList()->item(0));
            }
        }
        // A revision's body is no listing, and is not called one.
        QCOMPARE(editor.failureNotice()->text(),
                 listing == QLatin1String("revision")
                     ? QStringLiteral("The text of that revision could not be read from the server.")
                     : failed);
    }

    // A save whose answer could not be read and whose read-back failed is
    // looked up at the next Save: one the server holds is not sent again.
    void aSaveOfUnknownOutcomeIsLookedUpBeforeTheNext_data()
    {
        // Each row gives what the server answers at the second Save's lookup, the total number of
        // 53 requests, whether the star clears, and the notice expected.
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<int>("updates");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("notice");
        const QString unknown =
            QStringLiteral("The server's answer could not be read; the change may have been made. The listing could "
                           "not be read again from the server; it may be out of date.");
        // The server holds the body already, so no second update is sent and the notice says the
        // change was made.
        QTest::newRow("holds it") << "holds" << 1 << true
                                  << QStringLiteral("The server's answer could not be read, but the change was made.");
        // The server still has the original body, so the second update is sent and succeeds
        // quietly.
        QTest::newRow("lacks it") << "lacks" << 2 << true << QString();
        QTest::newRow("refused again") << "refused" << 1 << false << unknown;
        QTest::newRow("no answer again") << "none" << 1 << false << unknown;
    }

    void aSaveOfUnknownOutcomeIsLookedUpBeforeTheNext()
    {
        QFETCH(QString, lookUp);
        QFETCH(int, updates);
        QFETCH(bool, saved);
        QFETCH(QString, notice);
        std::string held;
        QString answer = QStringLiteral("refused");
        // This answers every exchange. It starts out refusing, so the read-back after the first
        // save fails too.
        testing_support::AnsweringExchange exchange([&](int, int, const std::string&, std::string& reply) {
            if (answer == QLatin1String("refused"))
                return testing_support::AnsweringExchange::Refuse(reply);
            if (answer == QLatin1String("none"))
                return false;
            kvis::data::SelectDocumentReply documents;
            kvis::data::Document* document = documents.add_document();
            document->set_document_id(42);
            // "holds" returns the body last sent, and "lacks" returns Doc's original body.
            document->set_document_body(answer == QLatin1String("holds") ? held : "<p>Hello world</p>");
            reply = documents.SerializeAsString();
            return true;
        });
        DocumentEditorView editor(Doc(3));
        int sent = 0;
        // While this is true, the save reply is a payload that does not parse as an
        // UpdateDocumentReply.
        bool lost = true;
        QObject::connect(&editor, &AbstractMainWindow::deliverRequest, &editor,
                         [&](int major, int minor, const std::string& payload) {
                             if (major != 53)
                                 return;
                             ++sent;
                             kvis::data::UpdateDocumentRequest update;
                             update.ParseFromString(payload);
                             // Records each sent body so a "holds" lookup can return it.
                             held = update.document().document_body();
                             // The first answer cannot be read; the next is sound.
                             kvis::data::UpdateDocumentReply reply;
                             reply.set_return_code(1);
                             editor.receiveReply(major, minor, payload, 0, 0,
                                                 lost ? std::string("\xff\xff") : reply.SerializeAsString());
                         });
        editor.show();
        TypeInto(&editor, QStringLiteral(" typed"));
        Action(&editor, "Save")->trigger();
        // An unknown outcome keeps the star.
        QVERIFY(editor.windowTitle().contains(QLatin1Char('*')));
        lost = false;
        // From here on, saves get sound replies and the lookup answers as the row says.
        answer = lookUp;
        Action(&editor, "Save")->trigger();
        QCOMPARE(sent, updates);
        QCOMPARE(!editor.windowTitle().contains(QLatin1Char('*')), saved);
        QCOMPARE(editor.failureNotice()->isShown() ? editor.failureNotice()->text() : QString(), notice);
    }

    void optionsPlaceToolBarsAndNoSendsNothing()
    {
        // Stored before the editor is built, this value leaves the formatting bar in no area and
        // hidden, while the standard bar keeps the top.
        Store().setValue(QStringLiteral("DocumentEditor/Options/FormattingToolBarArea"), 3);
        Bus bus;
        DocumentEditorView editor(Doc(3));
        bus.join(&editor);
        editor.show();
        QCOMPARE(editor.toolBarArea(Bar(&editor, "FormattingToolBar")), Qt::NoToolBarArea);
        QVERIFY(!Bar(&editor, "FormattingToolBar")->isVisible());
        QCOMPARE(editor.toolBarArea(Bar(&editor, "StandardToolBar")), Qt::TopToolBarArea);

        ModalDriver driver;
        // Answers are registered before each options() call: accept the dialog, then answer the
        // following question with No.
        driver.answer<DocumentEditorOptionsDialog>([](DocumentEditorOptionsDialog* dialog) { dialog->accept(); });
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        editor.options();
        // No sends nothing, and the next round's Yes sends exactly one -57.
        QCOMPARE(bus.count(-57), 0);
        driver.answer<DocumentEditorOptionsDialog>([](DocumentEditorOptionsDialog* dialog) { dialog->accept(); });
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        editor.options();
        QCOMPARE(bus.count(-57), 1);
    }

    void anExpiredSessionHidesTheTextAndCannotBeCancelled()
    {
        // On the heap and watched through a QPointer, because the window is expected to delete
        // itself.
        DocumentEditorView* editor = new DocumentEditorView(Doc(1 | 2));
        QPointer<DocumentEditorView> alive(editor);
        editor->show();
        TypeInto(editor, QStringLiteral(" typed"));
        kvis::data::SecurityDescriptor descriptor;
        ModalDriver driver;
        QStringList buttons;
        // Records each button's text, or "reject" for a button in the reject role, then discards.
        driver.answer<QMessageBox>([&buttons](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons())
                buttons << (box->buttonRole(button) == QMessageBox::RejectRole ? QStringLiteral("reject")
                                                                                : button->text());
            box->button(QMessageBox::Discard)->click();
        });
        editor->sessionDuration()->initializeStatus(30);
        // Once initializeStatus has run, this event leaves the pane hidden or the window already
        // gone.
        editor->receiveEvent(-3, 1, std::string());
        QVERIFY(!alive || alive->editor()->isHidden());
        // Up to five rounds, stopping early if the window is gone.
        for (int i = 0; i < 5 && alive; ++i)
            QCoreApplication::processEvents();
        QVERIFY(!buttons.contains(QStringLiteral("reject")));
        // The question had exactly two buttons, and neither was in the reject role.
        QVERIFY(buttons.size() == 2);
        // processEvents outside an event loop does not run deleteLater deletions, so deferred
        // deletes are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

private:
    // The process-wide Settings singleton, written directly by
    // optionsPlaceToolBarsAndNoSendsNothing.
    static Settings& Store() { return *ACE_Singleton<Settings, ACE_Null_Mutex>::instance(); }

    QTranslator m_catalogue;
    ScriptedExchanger m_exchanger;
    // Kept in an optional so init and cleanup can start and end the override around each test
    // function.
    std::optional<testing_support::ScopedOverride<OffBusExchange>> m_exchangeOverride;
    // Replaced in init and reset in cleanup, so stored options do not carry over between test
    // functions.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

// Runs the class under the pinned locale that theLinkListIsLoadedOnceAndOnlyWithHttps checks for.
QUILLON_PINNED_TEST_MAIN(DocumentEditorTest)
#include "documenteditor_test.moc"
