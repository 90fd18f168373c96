/*
 * Builds the reply subject, the joined recipient names and the HTML header block of a message, and
 * reads recipients and other users synchronously through reads::ReadOffBus.
 * FormatMessageReplyContent reads the To and Cc recipients with the bool form of
 * SelectMessageUsers, so a failed look-up can be shown as not read. The list form and
 * SelectNonMessageUsers drop that distinction and give an empty list instead. No state is kept
 * between calls.
 */
#include "messagefunctions.h"

#include <string>

#include <QCoreApplication>
#include <QStringList>

#include "buscodes.h"
#include "dbtimestamp.h"
#include "keyreader.h"
#include "messagereader.h"
#include "readjudge.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

using namespace common;

namespace {


// The length is passed explicitly, so embedded NUL bytes are kept rather than ending the text.
QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A stored date in the machine's local time; "" when empty or unreadable.
QString LocalDate(const std::string& text)
{
    if (text.empty())
        return QString();
    return Utf8(DbTimestamp(text).toLocalDisplayString());
}

} // namespace

bool operator<(const kvis::data::User& lhs, const kvis::data::User& rhs)
{
    return lhs.user_id() < rhs.user_id();
}

QString FormatMessageReplySubject(const kvis::data::Message& message)
{
    return QStringLiteral("RE: %1").arg(Utf8(message.message_subject()));
}

QString FormatUserNames(const kvis::data::Users& users)
{
    QStringList names;
    // A user without both names keeps an empty place.
    for (const kvis::data::User& user : users.user())
        names.append(Utf8(proxy::GetUserDisplayNameAlphabetical(user.user_last_name(), user.user_first_name(),
                                                                user.user_middle_name())));
    return names.isEmpty() ? QString() : names.join(QStringLiteral("; "));
}

QString FormatMessageReplyContent(const kvis::data::Message& message)
{
    const MessageReader reader(message);
    // Names, dates and the subject come from other users: text, never markup.
    const QString from = Utf8(reader.senderDisplayNameAlphabetical()).toHtmlEscaped();
    const QString created = LocalDate(message.message_creation_date()).toHtmlEscaped();
    const QString modified = LocalDate(message.message_modification_date()).toHtmlEscaped();
    const QString subject = Utf8(message.message_subject()).toHtmlEscaped();
    // A look-up that failed says so: a blank line would pass for a message
    // without recipients.
    const QString notRead = QCoreApplication::translate("MessageViewer", "RecipientsNotRead").toHtmlEscaped();
    kvis::data::Users toUsers;
    // A failed To look-up shows the not-read text; a read with no recipients gives an empty value.
    const QString to = SelectMessageUsers(message, kvis::data::Message::TO, toUsers)
                           ? FormatUserNames(toUsers).toHtmlEscaped()
                           : notRead;
    kvis::data::Users ccUsers;
    const bool ccRead = SelectMessageUsers(message, kvis::data::Message::CC, ccUsers);
    const QString body = Utf8(message.message_body());
    // One pass of arg(): a value holding "%1" is not filled in again.
    if (!ccRead || ccUsers.user_size() > 0) {
        return QStringLiteral("<b>From</b>: %1<br><b>Created</b>: %2<br><b>Modified</b>: %3<br>"
                              "<b>Subject</b>: %4<br><b>To</b>: %5<br><b>Cc</b>: %6<br>%7")
            .arg(from, created, modified, subject, to, ccRead ? FormatUserNames(ccUsers).toHtmlEscaped() : notRead,
                 body);
    }
    return QStringLiteral("<b>From</b>: %1<br><b>Created</b>: %2<br><b>Modified</b>: %3<br>"
                          "<b>Subject</b>: %4<br><b>To</b>: %5<br>%6")
        .arg(from, created, modified, subject, to, body);
}

// The option is not part of the request, and the look-up's result is dropped, so a failed exchange
// gives an empty list just like a field without recipients.
kvis::data::Users SelectMessageUsers(const kvis::data::Message& message,
                                     kvis::data::Message_ufield field, ExcludeUserOption)
{
    kvis::data::Users users;
    SelectMessageUsers(message, field, users);
    return users;
}

bool SelectMessageUsers(const kvis::data::Message& message, kvis::data::Message_ufield field,
                        kvis::data::Users& users)
{
    // Cleared first, so that every false return leaves `users` empty.
    users.Clear();
    kvis::data::SelectMessageUserRequest request;
    request.set_message_user_message_id(message.message_id());
    request.set_message_user_field(field);
    kvis::data::SelectMessageUserReply reply;
    std::string payload;
    if (!request.SerializeToString(&payload)
        || reads::ReadOffBus(op::SELECT_MESSAGE_USER, tag::DEFAULT, payload, reply) != reads::Outcome::Read)
        return false;
    // Each reply row is one copy of the message for one recipient; its message_recipient becomes
    // one user, in reply order.
    for (const kvis::data::Message& copy : reply.message())
        *users.add_user() = copy.message_recipient();
    return true;
}

kvis::data::Users SelectNonMessageUsers(const kvis::data::Message& message)
{
    // Only To and Cc ids become exclusions, so Bcc recipients stay in the result, and a user in
    // both fields is sent twice. A failed look-up of either field adds no exclusions for that
    // field.
    const kvis::data::Users to = SelectMessageUsers(message, kvis::data::Message::TO, ExcludeNoUser);
    const kvis::data::Users cc = SelectMessageUsers(message, kvis::data::Message::CC, ExcludeNoUser);
    kvis::data::SelectUserRequest request;
    for (const kvis::data::User& user : to.user())
        request.add_exclude_user_id(user.user_id());
    for (const kvis::data::User& user : cc.user())
        request.add_exclude_user_id(user.user_id());
    kvis::data::SelectUserReply reply;
    kvis::data::Users users;
    // A failed read returns the empty list.
    if (reads::ReadOffBus(op::SELECT_USER, tag::DEFAULT, request.SerializeAsString(), reply) == reads::Outcome::Read) {
        for (const kvis::data::User& user : reply.user())
            *users.add_user() = user;
    }
    return users;
}
