/*
 * Runs a message search for one folder and user. The criteria rows become two requests, one for
 * messages and one for the users' copies, which share the same AND or OR choice and the same
 * criteria. Each request is sent over the bus on its own. Every half that comes back replaces its
 * kept list, and the table is rebuilt from both kept lists. Rows hold their Message under
 * MessageDataRole, which is where selectedMessages collects them.
 */
#include "messagesearchdialog.h"

#include <QPushButton>
#include <QTableWidgetItem>

#include "arenareply.h"
#include "buscodes.h"
#include "datarole.h"
#include "linguist.h"
#include "messagereader.h"
#include "messagesearcheditor.h"
#include "metatypes.h"
#include "searchcriteria.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "readjudge.h"
#include "waitcursor.h"

MessageSearchDialog::MessageSearchDialog(int messageFolderId, int userId, QWidget* parent)
    : AbstractSearchDialog<MessageSearchTableView>(parent), m_messageFolderId(messageFolderId), m_userId(userId)
{
    setWindowTitle(tr("WindowTitle"));
    setColumnHeaders({tr("MessageFrom"), tr("MessageSubject"), Linguist::tr("CreationDate"),
                      Linguist::tr("ModificationDate")});
    // Forwards to the base handler, which the override in turn only calls.
    connect(m_tableWidget, &QTableWidget::itemSelectionChanged, this, &MessageSearchDialog::itemSelectionChanged);
    connect(resetButton(), &QPushButton::clicked, this, &MessageSearchDialog::reset);
    connect(searchButton(), &QPushButton::clicked, this, &MessageSearchDialog::search);
}

MessageSearchDialog::~MessageSearchDialog() = default;

kvis::data::Messages MessageSearchDialog::selectedMessages() const
{
    kvis::data::Messages messages;
    collectSelected<kvis::data::Message>(
        MessageDataRole, [&messages](const kvis::data::Message& message) { *messages.add_message() = message; });
    return messages;
}

kvis::data::SelectMessageRequest MessageSearchDialog::getSelectMessageRequest() const
{
    kvis::data::SelectMessageRequest request;
    request.set_message_folder_id(m_messageFolderId);
    request.set_message_user_id(m_userId);
    // allOfTheFollowing picks AND, so every criterion must match; otherwise any single one is
    // enough.
    request.set_logical_operator(allOfTheFollowing() ? kvis::data::SelectMessageRequest::LOGICAL_AND
                                                     : kvis::data::SelectMessageRequest::LOGICAL_OR);
    searchcriteria::AddCriteria(criteria(), MessageSearchEditor::Subjects(), request);
    return request;
}

kvis::data::SelectMessageUserRequest MessageSearchDialog::getSelectMessageUserRequest() const
{
    kvis::data::SelectMessageUserRequest request;
    request.set_message_user_message_folder_id(m_messageFolderId);
    request.set_message_user_user_id(m_userId);
    request.set_logical_operator(allOfTheFollowing() ? kvis::data::SelectMessageUserRequest::LOGICAL_AND
                                                     : kvis::data::SelectMessageUserRequest::LOGICAL_OR);
    searchcriteria::AddCriteria(criteria(), MessageSearchEditor::Subjects(), request);
    return request;
}

// Focus moves to the results before the reads, so the criteria editor open in a row closes and
// commits first.
void MessageSearchDialog::search()
{
    m_tableWidget->setFocus();
    // Long work shows it is working.
    utils::WaitCursor waitCursor(true);
    // Each exchange stands alone: the second runs whatever became of the first.
    data::ArenaReply<kvis::data::SelectMessageReply> messageReply;
    const bool messagesRead = reads::ReadOffBus(common::op::SELECT_MESSAGE, common::tag::DEFAULT,
                                                getSelectMessageRequest(), messageReply)
                              == reads::Outcome::Read;
    data::ArenaReply<kvis::data::SelectMessageUserReply> userReply;
    const bool copiesRead = reads::ReadOffBus(common::op::SELECT_MESSAGE_USER, common::tag::DEFAULT,
                                              getSelectMessageUserRequest(), userReply)
                            == reads::Outcome::Read;
    // Half a search is listed with the bar above it, beside the rows the
    // other half listed last; a search of which nothing was read leaves the
    // rows shown before, under the bar. A failed search is never "nothing
    // found".
    showSearchOutcome(messagesRead && copiesRead, tr("SearchFailed"));
    // With both reads failed the table and the kept lists stay as they were.
    if (!messagesRead && !copiesRead)
        return;
    // A failed half keeps its earlier list. For example, 3 new messages with a failed copy read,
    // where 2 copies were listed before, gives 5 rows.
    if (messagesRead)
        m_listedMessages = messageReply->message();
    if (copiesRead)
        m_listedCopies = userReply->message();
    // The Filling object is built over the table and kept for the whole refill, from clearing the
    // rows to appending the last one.
    const Filling filling(m_tableWidget);
    // Clearing first means appendMessages starts at row 0 for the messages and then continues
    // after them for the copies.
    m_tableWidget->setRowCount(0);
    appendMessages(m_listedMessages);
    appendMessages(m_listedCopies);
}

// Adds nothing of its own; it only exposes the base handler as this class's slot.
void MessageSearchDialog::itemSelectionChanged()
{
    AbstractSearchDialog<MessageSearchTableView>::itemSelectionChanged();
}

void MessageSearchDialog::reset()
{
    AbstractSearchDialog<MessageSearchTableView>::reset();
    // Emptying the kept lists means a later half-failed search cannot bring back rows from before
    // the reset.
    m_listedMessages.Clear();
    m_listedCopies.Clear();
}

void MessageSearchDialog::appendMessages(const google::protobuf::RepeatedPtrField<kvis::data::Message>& messages)
{
    // The table is grown once by the whole count, and the new cells are then filled from row first
    // onward.
    const int first = m_tableWidget->rowCount();
    m_tableWidget->setRowCount(first + messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        const kvis::data::Message& message = messages.Get(i);
        const int row = first + i;
        QTableWidgetItem* from =
            new QTableWidgetItem(QString::fromStdString(MessageReader(message).senderDisplayNameAlphabetical()));
        // Only the column 0 item carries the message, so selection collecting reads this column.
        from->setData(MessageDataRole, QVariant::fromValue(message));
        m_tableWidget->setItem(row, 0, from);
        m_tableWidget->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(message.message_subject())));
        m_tableWidget->setItem(row, 2, new QTableWidgetItem(LocalDate(message.message_creation_date())));
        m_tableWidget->setItem(row, 3, new QTableWidgetItem(LocalDate(message.message_modification_date())));
    }
}
