// The message editor window on a scripted bus and a scripted peer for its
// synchronous exchanges: what Save, Subject and Discard send, which replies
// clear the modified marker, the cached and re-read parent
// chain, and the two focus states with the filter rule.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>

#include "deletemessagereply3.pb.h"
#include "keyfixtures.h"
#include "htmlbounds.h"
#include "messageeditor.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "messageeditorview.h"
#include "modaldriver.h"
#include "plainlabels.h"
#include "selectmessagereply3.pb.h"
#include "stackedmarks.h"
#include "answeringexchange.h"
#include "temporarysettings.h"
#include "textreader.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include <QLabel>

// The window's failure notice as the user sees it; empty while none shows.
static QString Notice(const QWidget* window)
{
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}


using testing_support::ModalDriver;

namespace {

struct Sent
{
    int major;
    std::string request;
};

// Answers every request of the window at once, through the window's own
// reply slot, as the bus does; `answer` decides the reply.
class ScriptedBus
{
public:
    explicit ScriptedBus(AbstractMainWindow* window)
    {
        QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                         [this, window](common::Opcode major, common::Opcode minor, const std::string& request) {
                             sent.push_back({major, request});
                             if (major < 0)
                                 return;
                             int majorErcode = 0;
                             std::string reply = answer(major, request, majorErcode);
                             window->receiveReply(major, minor, request, majorErcode, 0, reply);
                         });
    }

    std::function<std::string(int, const std::string&, int&)> answer = [](int, const std::string&, int&) {
        kvis::data::UpdateMessageReply made;
        made.set_return_code(1);
        return made.SerializeAsString();
    };
    std::vector<Sent> sent;
};

kvis::data::Message Message(bool withParent = true)
{
    kvis::data::Message message;
    message.set_message_id(7);
    message.set_message_user_id(1);
    message.set_message_folder_id(3);
    message.set_message_subject("Plans");
    message.set_message_body("<p>Hello</p>");
    message.mutable_message_security_descriptor()->set_permissions(0x7ff);
    if (withParent) {
        message.set_message_parent_id(5);
        message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
    } else {
        message.set_message_parent_id(-2147483647 - 1);
    }
    return message;
}

kvis::data::Message Parent(int permissions)
{
    kvis::data::Message parent;
    parent.set_message_id(5);
    parent.set_message_subject("Earlier");
    parent.set_message_body("<p>The earlier text</p>");
    parent.set_message_parent_id(-2147483647 - 1);
    parent.mutable_message_security_descriptor()->set_permissions(permissions);
    return parent;
}

template <class T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

MessageEditor* Body(QWidget* window)
{
    return Child<MessageEditor>(window, "messageEditor");
}

TextReader* Chain(QWidget* window)
{
    return Child<TextReader>(window, "messageChainTextReader");
}

} // namespace

class MessageEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_exchanges.clear();
        m_parentReply = [] {
            kvis::data::SelectMessageReply reply;
            *reply.add_message() = Parent(0x7ff);
            return reply.SerializeAsString();
        };
        m_refuseReads = false;
        m_peer.emplace([this](int major, int, const std::string&, std::string& reply) {
            m_exchanges.push_back(major);
            if (m_refuseReads)
                return testing_support::AnsweringExchange::Refuse(reply);
            reply = major == 46 ? m_parentReply() : std::string();
            return true;
        });
    }

    void cleanup()
    {
        m_peer.reset();
        m_settings.reset();
    }

    void onlyTheOwnSavedReplyClearsTheMarker()
    {
        MessageEditorView editor(Message(), nullptr);
        ScriptedBus bus(&editor);
        Body(&editor)->document()->setHtml(QStringLiteral("<p>New text</p>"));
        QVERIFY(Body(&editor)->document()->isModified());

        // A browser's (61) for this message (a move) is not this window's save.
        kvis::data::UpdateMessageRequest move;
        move.mutable_message()->set_message_id(7);
        move.mutable_message()->set_message_folder_id(9);
        kvis::data::UpdateMessageReply made;
        made.set_return_code(1);
        editor.receiveReply(61, 1, move.SerializeAsString(), 0, 0, made.SerializeAsString());
        QVERIFY(Body(&editor)->document()->isModified());

        // A refused save keeps the text modified and says so: a return code
        // of 0, or a made update whose reply carries an SQL diagnostic.
        for (const int returnCode : {0, 1}) {
            bus.answer = [returnCode](int, const std::string&, int&) {
                kvis::data::UpdateMessageReply refused;
                refused.set_return_code(returnCode);
                refused.mutable_sql_diag_rec()->set_sqlc(-1);
                return refused.SerializeAsString();
            };
            editor.saveMessage();
            QVERIFY2(Body(&editor)->document()->isModified(), returnCode == 0 ? "return code 0" : "diagnostic");
            QVERIFY(!Notice(&editor).isEmpty());
        }

        bus.answer = [](int, const std::string&, int&) {
            kvis::data::UpdateMessageReply ok;
            ok.set_return_code(1);
            return ok.SerializeAsString();
        };
        editor.saveMessage();
        QVERIFY(!Body(&editor)->document()->isModified());
        kvis::data::UpdateMessageRequest saved;
        QVERIFY(saved.ParseFromString(bus.sent.back().request));
        QCOMPARE(bus.sent.back().major, 61);
        // Only the id, the subject and the body: never the folder or the permissions.
        QVERIFY(!saved.message().has_message_folder_id());
        QVERIFY(!saved.message().has_message_security_descriptor());
        QCOMPARE(saved.message().message_subject(), std::string("Plans"));
        QVERIFY(QString::fromStdString(saved.message().message_body()).contains(QStringLiteral("New text")));
    }

    void subjectDialogTrimsAndIgnoresBlanks()
    {
        MessageEditorView editor(Message(), nullptr);
        ScriptedBus bus(&editor);
        ModalDriver driver;
        for (const auto& [typed, sent] : {std::pair<QString, std::string>{QStringLiteral("   "), std::string()},
                                          {QStringLiteral("  Plans B  "), std::string("Plans B")}}) {
            bus.sent.clear();
            driver.answer<QInputDialog>([typed = typed](QInputDialog* dialog) {
                QCOMPARE(dialog->textValue(), QStringLiteral("Plans"));
                dialog->setTextValue(typed);
                dialog->accept();
            });
            editor.editSubject();
            if (sent.empty()) {
                QVERIFY(bus.sent.empty());
                continue;
            }
            kvis::data::UpdateMessageRequest update;
            QVERIFY(update.ParseFromString(bus.sent.at(0).request));
            QCOMPARE(update.message().message_subject(), sent);
            QCOMPARE(Child<QLineEdit>(&editor, "subjectLineEdit")->text(), QString::fromStdString(sent));
            QVERIFY(editor.windowTitle().startsWith(QStringLiteral("Plans B")));
        }
        QVERIFY(driver.unexpected().isEmpty());
    }

    // The discard and close questions name the message: as plain text.
    void questionsShowTheSubjectAsPlainText()
    {
        kvis::data::Message named = Message();
        named.set_message_subject(testing_support::MarkupName().toStdString());
        for (const bool closing : {false, true}) {
            MessageEditorView editor(named, nullptr);
            ScriptedBus bus(&editor);
            Body(&editor)->document()->setModified(true);
            ModalDriver driver;
            QString problem = QStringLiteral("no box");
            driver.answer<QMessageBox>([&problem](QMessageBox* box) {
                problem = testing_support::PlainLabelsProblem(*box, testing_support::MarkupName());
                box->button(QMessageBox::Cancel)->click();
            });
            if (closing)
                editor.close();
            else
                editor.discard();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY(driver.unexpected().isEmpty());
            QVERIFY(bus.sent.empty());
        }
    }

    void discardAsksOnlyForABodyAndWarnsOnlyTheDeletingWindow()
    {
        kvis::data::Message empty = Message();
        empty.set_message_body("");
        MessageEditorView editor(empty, nullptr);
        MessageEditorView other(Message(), nullptr);
        ScriptedBus bus(&editor);
        bus.answer = [&other](int major, const std::string& request, int& majorErcode) {
            kvis::data::DeleteMessageReply refused;
            refused.mutable_sql_diag_rec()->set_sqlc(-1);
            refused.mutable_sql_diag_rec()->set_sqls("23503");
            majorErcode = 5;
            other.receiveReply(major, 1, request, majorErcode, 0, refused.SerializeAsString());
            return refused.SerializeAsString();
        };
        ModalDriver driver; // no answer queued: an empty body must not ask
        editor.discard();
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(bus.sent.size(), std::size_t(1));
        QCOMPARE(bus.sent[0].major, 15);
        QCOMPARE(Notice(&editor),
                 QStringLiteral("This message is part of a message chain and cannot be deleted at this time."));
        QVERIFY(Notice(&other).isEmpty());
    }

    // A deletion the server reports made while its reply carries an SQL
    // diagnostic is refused: the window says so.
    void aDeleteWithADiagnosticIsRefused()
    {
        kvis::data::Message empty = Message();
        empty.set_message_body("");
        MessageEditorView editor(empty, nullptr);
        ScriptedBus bus(&editor);
        bus.answer = [](int, const std::string&, int&) {
            kvis::data::DeleteMessageReply answer;
            answer.set_return_code(1);
            answer.mutable_sql_diag_rec()->set_sqlc(-1);
            answer.mutable_sql_diag_rec()->set_sqls("42000");
            return answer.SerializeAsString();
        };
        editor.discard();
        QCOMPARE(bus.sent.size(), std::size_t(1));
        QCOMPARE(Notice(&editor), QStringLiteral("The server did not delete the message."));
    }

    // A delete whose answer cannot be read, and whose look-up the server
    // refuses: a refusal is no empty answer, so the message is not called
    // deleted, the editor stays, and Discard again sends nothing until the
    // server can be read; then the look-up decides.
    void aDeleteWhoseLookUpIsRefusedStaysUnknownAndUnsent()
    {
        kvis::data::Message empty = Message();
        empty.set_message_body("");
        QPointer<MessageEditorView> editor = new MessageEditorView(empty, nullptr);
        editor->show();
        ScriptedBus bus(editor);
        bus.answer = [](int, const std::string&, int&) { return std::string("\xff\xff\xff"); };
        m_refuseReads = true;
        const QString unknown = QStringLiteral("The server's answer could not be read; the change may have been "
                                               "made. The listing could not be read again from the server; it may "
                                               "be out of date.");
        for (int click = 0; click < 2; ++click) {
            editor->discard();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!editor.isNull() && editor->isVisible());
            QCOMPARE(Notice(editor), unknown);
            QCOMPARE(bus.sent.size(), std::size_t(1));
        }
        // Read whole, the server no longer lists it: deleted after all.
        m_refuseReads = false;
        m_parentReply = [] { return kvis::data::SelectMessageReply().SerializeAsString(); };
        editor->discard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bus.sent.size(), std::size_t(1));
        QVERIFY(editor.isNull() || !editor->isVisible());
        delete editor.data();
    }

    void cachedChainSendsNothingUntilAFilterChanges()
    {
        kvis::data::Message cached = Message();
        cached.set_message_parent_chain_cache("<p>Cached chain</p>");
        MessageEditorView editor(cached, nullptr);
        QVERIFY(std::count(m_exchanges.begin(), m_exchanges.end(), 46) == 0);
        QVERIFY(Chain(&editor)->toPlainText().contains(QStringLiteral("Cached chain")));
        QVERIFY(!editor.getMessage().has_message_parent_chain_cache());

        // A re-read that fails empties the pane: the cache was read without filters.
        m_parentReply = [] { return std::string("\xff\xff", 2); };
        Child<QCheckBox>(&editor, "FilterContentsCopiedToClipboard")->setChecked(true);
        QVERIFY(std::count(m_exchanges.begin(), m_exchanges.end(), 46) == 1);
        QVERIFY(Chain(&editor)->toPlainText().isEmpty());

        // A parent that may not be copied is not shown under the copy filter.
        m_parentReply = [] {
            kvis::data::SelectMessageReply reply;
            *reply.add_message() = Parent(0x1);
            return reply.SerializeAsString();
        };
        Child<QCheckBox>(&editor, "FilterContentsPrinted")->setChecked(true);
        QVERIFY(!Chain(&editor)->toPlainText().contains(QStringLiteral("earlier text")));
        Child<QCheckBox>(&editor, "FilterContentsCopiedToClipboard")->setChecked(false);
        Child<QCheckBox>(&editor, "FilterContentsPrinted")->setChecked(false);
        QVERIFY(Chain(&editor)->toPlainText().contains(QStringLiteral("earlier text")));
    }

    // As in the reader, a filter that leaves the chain pane nothing to show
    // closes the exports and Print that another filter opened there.
    void aFilterThatEmptiesTheChainClosesWhatTheOthersOpened()
    {
        m_parentReply = [] {
            kvis::data::SelectMessageReply reply;
            *reply.add_message() = Parent(0x7ff & ~(1 << 3));
            return reply.SerializeAsString();
        };
        MessageEditorView editor(Message(), nullptr);
        editor.focusInMessageReader();
        for (const char* box :
             {"FilterContentsExportedToTextFile", "FilterContentsExportedToPdfFile", "FilterContentsPrinted"})
            Child<QCheckBox>(&editor, box)->setChecked(true);
        QVERIFY(Chain(&editor)->toPlainText().contains(QStringLiteral("earlier text")));
        const char* const leaving[] = {"exportToTextFileAction", "exportToPdfFileAction", "printAction",
                                       "printPreviewAction"};
        for (const char* name : leaving)
            QVERIFY2(Child<QAction>(&editor, name)->isEnabled(), name);
        Child<QCheckBox>(&editor, "FilterContentsCopiedToClipboard")->setChecked(true);
        QVERIFY(Chain(&editor)->toPlainText().isEmpty());
        for (const char* name : leaving)
            QVERIFY2(!Child<QAction>(&editor, name)->isEnabled(), name);
    }

    void focusStatesAndTheFilterRule()
    {
        MessageEditorView editor(Message(), nullptr);
        auto action = [&editor](const char* name) { return Child<QAction>(&editor, name); };
        const char* copy = "copyAction";
        QVERIFY(action(copy));
        editor.focusInTextEditor();
        QVERIFY(!Child<QCheckBox>(&editor, "FilterContentsPrinted")->isEnabled());
        for (const char* name : {"copyAction", "selectAllAction", "exportToTextFileAction", "exportToPdfFileAction",
                                 "printAction", "printPreviewAction"})
            QVERIFY2(action(name)->isEnabled(), name);

        editor.focusInMessageReader();
        QVERIFY(Child<QCheckBox>(&editor, "FilterContentsPrinted")->isEnabled());
        struct Case
        {
            const char* box;
            std::vector<const char*> actions;
        };
        const Case cases[] = {
            {"FilterContentsCopiedToClipboard", {"copyAction", "selectAllAction"}},
            {"FilterContentsExportedToTextFile", {"exportToTextFileAction"}},
            {"FilterContentsExportedToPdfFile", {"exportToPdfFileAction"}},
            {"FilterContentsPrinted", {"printAction", "printPreviewAction"}},
        };
        for (const Case& each : cases) {
            for (const char* name : each.actions)
                QVERIFY2(!action(name)->isEnabled(), name);
            Child<QCheckBox>(&editor, each.box)->setChecked(true);
            for (const char* name : each.actions)
                QVERIFY2(action(name)->isEnabled(), name);
        }
        QVERIFY(Chain(&editor)->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(!action("pasteAction")->isEnabled());
        QVERIFY(!action("cutAction")->isEnabled());
    }

    // With "Copied to the Clipboard" checked and a chain that may be copied,
    // the chain pane copies as the reader's does, through the menu and the
    // keys, and each copy is audited once; unchecked, nothing is copied.
    void theChainCopiesAndIsAuditedUnderTheCopyFilter()
    {
        m_parentReply = [] {
            kvis::data::SelectMessageReply reply;
            *reply.add_message() = Parent(0x9);
            return reply.SerializeAsString();
        };
        MessageEditorView editor(Message(), nullptr);
        ScriptedBus bus(&editor);
        TextReader* chain = Chain(&editor);
        QAction* copy = Child<QAction>(&editor, "copyAction");
        const auto audits = [&bus] {
            return std::count_if(bus.sent.begin(), bus.sent.end(), [](const Sent& sent) { return sent.major == -13; });
        };
        editor.focusInMessageReader();
        Child<QCheckBox>(&editor, "FilterContentsCopiedToClipboard")->setChecked(true);
        QVERIFY(chain->toPlainText().contains(QStringLiteral("The earlier text")));
        QGuiApplication::clipboard()->clear();
        chain->selectAll();
        copy->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("The earlier text")));
        QCOMPARE(audits(), 1);
        kvis::data::LogEventCopyMessageToClipboardRequest audit;
        QVERIFY(audit.ParseFromString(bus.sent.back().request));
        QCOMPARE(audit.size(), int(chain->textCursor().selectedText().size()));
        // The text came from the message replied to, not from the draft.
        QCOMPARE(audit.message().message_id(), 5);
        QCOMPARE(audit.message().message_subject(), std::string("Earlier"));
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(chain, QKeySequence::Copy);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("The earlier text")));
        QCOMPARE(audits(), 2);

        Child<QCheckBox>(&editor, "FilterContentsCopiedToClipboard")->setChecked(false);
        QGuiApplication::clipboard()->clear();
        chain->selectAll();
        copy->trigger();
        QTest::keySequence(chain, QKeySequence::Copy);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(audits(), 2);
    }

    // A pasted run without a blank is the worst case for the layout: it must
    // neither freeze the window nor miss the limit by a byte.
    void bodyOfOneMebibyteSavesAndOneByteMoreIsRefused()
    {
        MessageEditorView editor(Message(false), nullptr);
        ScriptedBus bus(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        MessageEditor* body = Body(&editor);
        auto paste = [&editor, body](int length) {
            body->selectAll();
            QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('x')));
            editor.pasteMessageFromClipboard();
        };
        paste(1000);
        const int frame = body->document()->toHtml().toUtf8().size() - 1000;
        for (const int extra : {0, 1}) {
            bus.sent.clear();
            {
                // A paste past what a save may write takes nothing, and says
                // so; the text passes it by what is typed.
                ModalDriver told;
                if (extra > 0)
                    told.answer<QMessageBox>([](QMessageBox* box) {
                        QCOMPARE(box->text(), QStringLiteral("Nothing was pasted: the content would make the text "
                                                             "larger than it can be saved."));
                        box->accept();
                    });
                paste(1048576 - frame + extra);
                QCOMPARE(told.pending(), 0);
                QVERIFY(told.unexpected().isEmpty());
                QCOMPARE(body->document()->toHtml().toUtf8().size(), 1048576);
                if (extra > 0) {
                    body->moveCursor(QTextCursor::End);
                    QTest::keyClick(body, Qt::Key_X);
                }
            }
            QCOMPARE(body->document()->toHtml().toUtf8().size(), 1048576 + extra);
            ModalDriver driver;
            if (extra > 0)
                driver.answer<QMessageBox>([](QMessageBox* box) {
                    QCOMPARE(box->text(), QStringLiteral("Message contains excess characters."));
                    box->accept();
                });
            editor.saveMessage();
            QVERIFY(driver.unexpected().isEmpty());
            // Wrapped at words first, the pasted run took minutes to lay out.
            QCOMPARE(body->wordWrapMode(), QTextOption::WrapAnywhere);
            const auto pasted = std::count_if(bus.sent.begin(), bus.sent.end(), [](const Sent& s) { return s.major == -19; });
            QCOMPARE(pasted, extra == 0 ? 1 : 0);
            const auto saves = std::count_if(bus.sent.begin(), bus.sent.end(), [](const Sent& s) { return s.major == 61; });
            QCOMPARE(saves, extra == 0 ? 1 : 0);
            if (extra == 0) {
                kvis::data::UpdateMessageRequest saved;
                QVERIFY(saved.ParseFromString(bus.sent.back().request));
                QCOMPARE(saved.message().message_body().size(), std::size_t(1048576));
                QVERIFY(!body->document()->isModified());
            } else {
                QVERIFY(body->document()->isModified());
            }
        }
    }

    // The same run in a parent chain, which the pane shows as it opens: up
    // to the editors' limit, and a line that says the rest is not shown.
    void aChainOfOneLongRunOpensAtOnce()
    {
        kvis::data::Message cached = Message();
        cached.set_message_parent_chain_cache("<p>" + std::string(1048576, 'x') + "</p>");
        MessageEditorView editor(cached, nullptr);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QString shown = Chain(&editor)->toPlainText();
        QVERIFY(shown.count(QLatin1Char('x')) >= HtmlBounds::MAX_BYTES - 16);
        QVERIFY(shown.trimmed().endsWith(HtmlBounds::partialBodyLine()));
        QCOMPARE(Chain(&editor)->wordWrapMode(), QTextOption::WrapAnywhere);
        // Ordinary text keeps wrapping at word boundaries.
        QCOMPARE(Body(&editor)->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // The body is edited and saved again: a paragraph longer than a reading
    // pane lays out cheaply stays one paragraph, and is saved as one.
    void aLongParagraphOfTheBodyStaysWhole()
    {
        QString words(20000, QLatin1Char('x'));
        for (int i = 63; i < words.size() - 1; i += 64)
            words[i] = QLatin1Char(' ');
        kvis::data::Message message = Message(false);
        message.set_message_body(QString(QStringLiteral("<p>") + words + QStringLiteral("</p>")).toStdString());
        MessageEditorView editor(message, nullptr);
        ScriptedBus bus(&editor);
        MessageEditor* body = Body(&editor);
        QCOMPARE(body->document()->blockCount(), 1);
        QCOMPARE(body->toPlainText(), words);
        QVERIFY(!body->isReadOnly());
        body->moveCursor(QTextCursor::End);
        body->insertPlainText(QStringLiteral(" more"));
        editor.saveMessage();
        kvis::data::UpdateMessageRequest saved;
        QVERIFY(saved.ParseFromString(bus.sent.back().request));
        QTextDocument stored;
        stored.setHtml(QString::fromStdString(saved.message().message_body()));
        QCOMPARE(stored.blockCount(), 1);
        QCOMPARE(stored.toPlainText(), words + QStringLiteral(" more"));
    }

    // A body beyond the editors' limit is shown in part: it is only read,
    // also once the editor has the focus again, the window says why, and a
    // new subject goes to the server with the body it holds, not the part.
    void aBodyShownInPartIsReadOnlyAndKeptWhole()
    {
        const std::string paragraph = "<p>The travel budget is under review.</p>";
        std::string whole;
        while (whole.size() <= std::size_t(HtmlBounds::MAX_BYTES))
            whole += paragraph;
        kvis::data::Message message = Message(false);
        message.set_message_body(whole);
        MessageEditorView editor(message, nullptr);
        ScriptedBus bus(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        MessageEditor* body = Body(&editor);
        QVERIFY(body->toPlainText().trimmed().endsWith(HtmlBounds::partialBodyLine()));
        QCOMPARE(Notice(&editor), HtmlBounds::partialBodyNotEditableText());
        editor.focusInMessageReader();
        editor.focusInTextEditor();
        QVERIFY(body->isReadOnly());
        for (const char* name : {"saveAction", "pasteAction", "cutAction", "undoAction", "boldAction"})
            QVERIFY2(!Child<QAction>(&editor, name)->isEnabled(), name);
        QVERIFY(Child<QAction>(&editor, "copyAction")->isEnabled());
        body->moveCursor(QTextCursor::End);
        QTest::keyClicks(body, QStringLiteral("typed"));
        QVERIFY(!body->document()->isModified());

        ModalDriver driver;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Plans B"));
            dialog->accept();
        });
        editor.editSubject();
        QVERIFY(driver.unexpected().isEmpty());
        kvis::data::UpdateMessageRequest update;
        QVERIFY(update.ParseFromString(bus.sent.at(0).request));
        QCOMPARE(update.message().message_subject(), std::string("Plans B"));
        QVERIFY(update.message().message_body() == whole);
    }

    // Marks past the bounds are shown after a character the body does not
    // hold: such a body is only read, the window says why, and a save
    // sends the body as the server holds it. Marks within the bounds (past
    // what the pre-scan vouches for, so that the full bounds read them)
    // stay editable and are saved as they came.
    void stackedMarksAreEditedOnlyWithinTheBounds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("editable");
        using testing_support::StackedMarks;
        const int perLetter = 20;
        QTest::newRow("a letter under 40 marks") << QByteArray::fromStdString(StackedMarks(1, 40)) << false;
        QTest::newRow("marks past the body's budget")
            << QByteArray::fromStdString(StackedMarks(int(HtmlBounds::MAX_JOINED_CHARACTERS / 19) + 100, perLetter))
            << false;
        QTest::newRow("a letter under 30 marks") << QByteArray::fromStdString(StackedMarks(1, 30)) << true;
        QTest::newRow("marks within the body's budget")
            << QByteArray::fromStdString(
                   StackedMarks(int(HtmlBounds::MAX_JOINED_CHARACTERS / 2 / 19) + 100, perLetter))
            << true;
    }

    void stackedMarksAreEditedOnlyWithinTheBounds()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, editable);
        QTextDocument sent;
        sent.setHtml(QString::fromUtf8(body));
        kvis::data::Message message = Message(false);
        message.set_message_body(body.toStdString());
        MessageEditorView editor(message, nullptr);
        ScriptedBus bus(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        MessageEditor* text = Body(&editor);
        QCOMPARE(text->isReadOnly(), !editable);
        QCOMPARE(Child<QAction>(&editor, "saveAction")->isEnabled(), editable);
        QCOMPARE(Notice(&editor), editable ? QString() : HtmlBounds::clustersBrokenNotEditableText());
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" more"));
        QCOMPARE(text->document()->isModified(), editable);
        editor.saveMessage();
        kvis::data::UpdateMessageRequest saved;
        QVERIFY(saved.ParseFromString(bus.sent.back().request));
        if (!editable) {
            QVERIFY(saved.message().message_body() == body.toStdString());
            return;
        }
        QTextDocument stored;
        stored.setHtml(QString::fromStdString(saved.message().message_body()));
        QCOMPARE(stored.toPlainText(), sent.toPlainText() + QStringLiteral(" more"));
    }

private:
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::vector<int> m_exchanges;
    std::optional<testing_support::AnsweringExchange> m_peer;
    // Every read outside the bus is answered with the server's refusal.
    bool m_refuseReads = false;
    std::function<std::string()> m_parentReply;
};

QTEST_MAIN(MessageEditorTest)
#include "messageeditor_test.moc"
