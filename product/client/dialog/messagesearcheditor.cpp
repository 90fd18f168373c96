/*
 * Edits one message criteria row. There are five subjects: sender, subject line, content, creation
 * date and modification date. Each subject has a mode that shows either the text field or the date
 * field. Entering a mode refills the predicate list for that subject's kind. Subjects() gives each
 * subject's request column and byte limit, and its order must match SubjectTexts, the combo box
 * and SUBJECTS.
 */
#include "messagesearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStringList>

#include "searchpredicates.h"

namespace {

// The number of subjects, which must equal the size of both SubjectTexts and Subjects().
const int SUBJECTS = 5;

// Translated once, when the first editor is built, and kept for the process.
const QStringList& SubjectTexts()
{
    static const QStringList texts = {MessageSearchEditor::tr("MessageFrom"), MessageSearchEditor::tr("MessageSubject"),
                                      MessageSearchEditor::tr("MessageContent"),
                                      MessageSearchEditor::tr("MessageCreationDate"),
                                      MessageSearchEditor::tr("MessageModificationDate")};
    return texts;
}

} // namespace

MessageSearchEditor::MessageSearchEditor(QWidget* parent)
    : AbstractSearchEditor(parent),
      m_messageFromMode(registerMode(-1, std::string())),
      m_messageSubjectMode(registerMode(-1, std::string())),
      m_messageContentMode(registerMode(-1, std::string())),
      m_messageCreationDateMode(registerMode(-1, std::string())),
      m_messageModificationDateMode(registerMode(-1, std::string()))
{
    const QStringList& subjects = SubjectTexts();
    // The modes are wired and the sender mode is entered before the subject list is filled.
    initializeMode();
    m_subjectComboBox->addItems(subjects);
}

MessageSearchEditor::~MessageSearchEditor() = default;

const std::vector<searchcriteria::Subject>& MessageSearchEditor::Subjects()
{
    using searchcriteria::SubjectKind;
    // The byte limits cap the UTF-8 value sent for text and content subjects. The date entries use
    // 0, because the date path never applies a limit.
    static const std::vector<searchcriteria::Subject> subjects = {
        {SubjectKind::Text, "message_from", 64},
        {SubjectKind::Text, "message_subject", 256},
        {SubjectKind::Content, "message_body_contains", 2000},
        {SubjectKind::Date, "message_creation_date", 0},
        {SubjectKind::Date, "message_modification_date", 0}};
    return subjects;
}

void MessageSearchEditor::setSubject(int subject)
{
    if (subject < 0 || subject >= SUBJECTS) {
        qWarning("MessageSearchEditor::setSubject(%d): invalid index", subject);
        return;
    }
    m_subjectComboBox->setCurrentIndex(subject);
}

void MessageSearchEditor::setPredicate(int predicate)
{
    const int subject = m_subjectComboBox->currentIndex();
    if (subject < 0 || subject >= SUBJECTS) {
        qWarning("MessageSearchEditor::setPredicate(%d): invalid index", predicate);
        return;
    }
    // The predicate is checked against the current subject's kind. For a date subject, index 5
    // selects the last comparison; for content, anything but 0 is ignored.
    searchpredicates::Select(m_predicateComboBox, Subjects()[subject].kind, predicate);
}

void MessageSearchEditor::initializeMode()
{
    const int modes[] = {m_messageFromMode, m_messageSubjectMode, m_messageContentMode, m_messageCreationDateMode,
                         m_messageModificationDateMode};
    for (int subject = 0; subject < SUBJECTS; ++subject) {
        const bool date = Subjects()[subject].kind == searchcriteria::SubjectKind::Date;
        // A date subject shows only the date edit, and every other subject shows only the text
        // line edit.
        registerProp(modes[subject], Mode::Entering, m_textLineEdit, "visible", !date);
        registerProp(modes[subject], Mode::Entering, m_dateEdit, "visible", date);
    }
    connect(mode(), &Mode::enterMode, this, &MessageSearchEditor::enterMode);
    setMode(m_messageFromMode);
}

void MessageSearchEditor::enterMode(int mode)
{
    // The mode is treated as a subject index. A value outside 0 to 4 leaves the predicate list
    // empty.
    searchpredicates::Fill(m_predicateComboBox, mode >= 0 && mode < SUBJECTS ? &Subjects()[mode].kind : nullptr);
}
