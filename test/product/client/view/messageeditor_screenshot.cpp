// Takes a picture of the message editor as its sender sees it on a real
// display: the addressee tool bar with To and Cc filled and two attached
// documents, the body, and the parent chain below it. The picture check checks it.
//
//   messageeditor_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>
#include <optional>
#include <set>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QTranslator>

#include "picturecheck.h"
#include "screenshotmain.h"
#include "messageeditorview.h"
#include "metatypes.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "answeringexchange.h"
#include "temporarysettings.h"

namespace {

// Settings, time zone and clock are pinned for the whole call so the picture does not depend on
// the machine. The function returns 1 on any setup failure, otherwise the picture check's result.
int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-12-09 12:00:00");
    QTranslator catalogue;
    // Without the English catalogue in the resources the labels would not match, so the function
    // stops here.
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    // The recipient lines: ada in To, chen in Cc; two attachments.
    std::optional<testing_support::AnsweringExchange> peer;
    // The handler answers every request with true. Major 44 gets the attachment list, and major 47
    // gets one recipient chosen by the requested field. Any other request gets an empty
    // SelectMessageUserReply.
    peer.emplace([](int major, int, const std::string& request, std::string& reply) {
        if (major == 44) {
            kvis::data::SelectMessageDocumentReply attachments;
            // The pre-increment makes the two documents ids 21 and 22, each set both on the link
            // and on the document.
            int id = 20;
            for (const char* name : {"Revised tables", "Quarterly report"}) {
                kvis::data::MessageDocument* attachment = attachments.add_message_document();
                attachment->set_message_document_message_id(7);
                attachment->set_message_document_document_id(++id);
                attachment->mutable_message_document_document()->set_document_id(id);
                attachment->mutable_message_document_document()->set_document_name(name);
            }
            reply = attachments.SerializeAsString();
            return true;
        }
        kvis::data::SelectMessageUserRequest select;
        kvis::data::SelectMessageUserReply answer;
        // If a 47 request does not parse, the answer stays empty.
        if (major == 47 && select.ParseFromString(request)) {
            kvis::data::User* user = answer.add_message()->mutable_message_recipient();
            if (select.message_user_field() == kvis::data::Message::TO) {
                user->set_user_id(5);
                user->set_user_last_name("Lovelace");
                user->set_user_first_name("Ada");
                user->set_user_middle_name("Augusta");
            } else if (select.message_user_field() == kvis::data::Message::CC) {
                user->set_user_id(3);
                user->set_user_last_name("Chen");
                user->set_user_first_name("Wei");
            } else {
                // Removes the recipient just added, so fields other than To and Cc come back with
                // no one.
                answer.clear_message();
            }
        }
        reply = answer.SerializeAsString();
        return true;
    });

    kvis::data::Message message;
    message.set_message_id(7);
    message.set_message_subject("RE: Quarterly report");
    message.set_message_body("<p>Thank you, the figures look right. The revised tables are attached.</p>");
    message.set_message_parent_id(5);
    message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
    message.set_message_parent_chain_cache(
        "<p><b>From:</b> Lovelace, Ada Augusta<br><b>Subject:</b> Quarterly report</p>"
        "<p>Here are the first figures of the quarter; please check the tables.</p>");
    MessageEditorView editor(message, nullptr);
    editor.resize(1100, 800);
    editor.show();
    // One pass of event processing must be enough for the exchange's answers to reach the editor.
    // If the To line or the two attachments are missing afterwards, the function fails with 1
    // instead of taking a half-filled picture.
    QCoreApplication::processEvents();
    // The expected text is the To recipient shown as last name, then first and middle names.
    if (editor.findChild<QLineEdit*>(QStringLiteral("toLineEdit"))->text() != QStringLiteral("Lovelace, Ada Augusta")) {
        std::fprintf(stderr, "the To line is not filled\n");
        return 1;
    }
    if (editor.findChild<QListWidget*>(QStringLiteral("documentsListWidget"))->count() != 2) {
        std::fprintf(stderr, "the attachments are not listed\n");
        return 1;
    }
    peer.reset();
    return testing_support::CheckWindowPicture(&editor, fileName);
}

} // namespace

// Argument handling and the application object are left to ScreenshotMain, which calls
// TakeScreenshot with the file name.
int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
