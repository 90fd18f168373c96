// Takes a picture of the message reader as a recipient sees it on a real
// display: the addressee tool bar with the sender, the reply-to-all audience,
// the subject and an attachment, the message with its chain, and the
// filters. The picture check checks it.
//
//   messagereader_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QToolBar>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "messagedispatcher.h"
#include "messagereaderview.h"
#include "picturecheck.h"
#include "registry.h"
#include "scopedclock.h"
#include "screenshotmain.h"
#include "scopedtimezone.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "answeringexchange.h"
#include "temporarysettings.h"
#include "textreader.h"

namespace {

// Fills the id and the three name parts. The middle name defaults to empty, so a two-part name is
// passed with two strings only.
void SetName(kvis::data::User* user, int id, const char* last, const char* first, const char* middle = "")
{
    user->set_user_id(id);
    user->set_user_last_name(last);
    user->set_user_first_name(first);
    user->set_user_middle_name(middle);
}

// The server as the reader asks it: the recipients (47), the earlier message
// of the chain (46) and one attachment (44).
bool Answer(int major, const std::string& request, std::string& reply)
{
    if (major == 47) {
        kvis::data::SelectMessageUserRequest select;
        kvis::data::SelectMessageUserReply answer;
        if (!select.ParseFromString(request))
            return false;
        // Message 7 is the answer the window reads, and its To copy names the demo user. Any other
        // id, here only the parent 5, gets Ada as To. With Chen as Cc and the reader (id 2) left
        // out, the audience reads "Lovelace, Ada Augusta; Chen, Wei".
        const bool answerOfAda = select.message_user_message_id() == 7;
        if (select.message_user_field() == kvis::data::Message::TO && answerOfAda)
            SetName(answer.add_message()->mutable_message_recipient(), 2, "User", "Demo");
        if (select.message_user_field() == kvis::data::Message::TO && !answerOfAda)
            SetName(answer.add_message()->mutable_message_recipient(), 5, "Lovelace", "Ada", "Augusta");
        // The Cc copy is Chen whatever message is asked about. Fields other than To and Cc get an
        // empty reply.
        if (select.message_user_field() == kvis::data::Message::CC)
            SetName(answer.add_message()->mutable_message_recipient(), 3, "Chen", "Wei");
        reply = answer.SerializeAsString();
        return true;
    }
    if (major == 46) {
        kvis::data::SelectMessageReply answer;
        kvis::data::Message* parent = answer.add_message();
        parent->set_message_id(5);
        parent->set_message_subject("Quarterly report");
        parent->set_message_creation_date("2026-12-01 09:30:00");
        parent->set_message_modification_date("2026-12-01 09:30:00");
        parent->set_message_body("<p>Here are the first figures of the quarter; please check the tables.</p>");
        // The smallest int, written as a subtraction because the literal 2147483648 does not fit
        // in an int.
        parent->set_message_parent_id(-2147483647 - 1);
        // 0x7ff sets bits 0 to 10, so no filter hides this parent.
        parent->mutable_message_security_descriptor()->set_permissions(0x7ff);
        SetName(parent->mutable_message_sender(), 2, "User", "Demo");
        reply = answer.SerializeAsString();
        return true;
    }
    if (major == 44) {
        kvis::data::SelectMessageDocumentReply answer;
        kvis::data::Document* document = answer.add_message_document()->mutable_message_document_document();
        document->set_document_id(11);
        document->set_document_name("Revised tables");
        reply = answer.SerializeAsString();
        return true;
    }
    // Any other major gets false and no reply.
    return false;
}

int TakeScreenshot(const QString& fileName)
{
    // Settings, time zone and clock are held for the whole function, so the window draws its dates
    // against a fixed "now" in a fixed zone.
    testing_support::TemporarySettings settings;
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-12-09 12:00:00");
    QTranslator catalogue;
    // Returns 1 before any window is made if the English catalogue is not in the resources.
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    MessageDispatcher::setServerName("127.0.0.1");
    kvis::data::User me;
    SetName(&me, 2, "User", "Demo");
    // The registry user is the reader, and the audience leaves this user out.
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(me);
    // Kept in an optional so it can be ended after the window has loaded, before the checks.
    std::optional<testing_support::AnsweringExchange> peer;
    peer.emplace([](int major, int, const std::string& request, std::string& reply) {
        return Answer(major, request, reply);
    });

    // Ada's answer as the demo user's copy; it may be printed, not copied.
    kvis::data::Message message;
    message.set_message_id(7);
    message.set_message_user_id(5);
    message.set_message_subject("RE: Quarterly report");
    message.set_message_creation_date("2026-12-09 10:15:00");
    message.set_message_modification_date("2026-12-09 10:15:00");
    message.set_message_body("<p>Thank you, the figures look right. The revised tables are attached.</p>");
    message.set_message_parent_id(5);
    message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
    // Clears bits 3 and 10 from 0x7ff. In the reader's tests, bit 10 turns off Forward and bit 3
    // is the bit the clipboard filter looks at.
    message.mutable_message_security_descriptor()->set_permissions(0x7ff & ~(1 << 3) & ~(1 << 10));
    SetName(message.mutable_message_sender(), 5, "Lovelace", "Ada", "Augusta");
    message.set_message_user_is_recipient(true);
    message.set_message_user_user_id(2);
    MessageReaderView reader(message, nullptr);
    reader.resize(1100, 800);
    reader.show();
    // Lets the shown window lay out and handle its pending events before its parts are measured.
    QCoreApplication::processEvents();
    // The window has made its exchanges by now, so nothing answers after this.
    peer.reset();

    // The picture must show what the window holds, each part where it belongs.
    auto* attachments = reader.findChild<QListWidget*>(QStringLiteral("documentsListWidget"));
    auto* pane = reader.findChild<TextReader*>(QStringLiteral("messageChainTextReader"));
    auto* bar = reader.findChild<QToolBar*>(QStringLiteral("AddresseeToolBar"));
    const QString audience = reader.findChild<QLineEdit*>(QStringLiteral("replyToAllLineEdit"))->text();
    // The parts are found by object name. The tool bar's bottom must lie above the pane's top,
    // both in the reader's coordinates. A list narrower than 60 pixels counts as squeezed.
    if (attachments->count() != 1 || !attachments->isVisible() || attachments->width() < 60
        || !pane->toPlainText().contains(QStringLiteral("first figures"))
        || audience != QStringLiteral("Lovelace, Ada Augusta; Chen, Wei")
        || bar->geometry().bottom() >= pane->mapTo(&reader, QPoint(0, 0)).y()) {
        std::fprintf(stderr, "the reader does not show what it holds\n");
        return 1;
    }
    // The exit code is whatever the picture check returns for the reader window and the given
    // file.
    return testing_support::CheckWindowPicture(&reader, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    // The argument handling is left to ScreenshotMain, which is given TakeScreenshot to call.
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
