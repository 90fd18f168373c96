/*
 * Specializes the criteria editor for four document subjects. Their translated names fill the
 * subject combo box, and their Subjects entries, in the same order, give each subject's kind for
 * the predicate list and its request fields. Each subject has a mode, and entering that mode shows
 * either the text edit or the date edit and refills the predicates for its kind.
 */
#include "documentsearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStringList>

#include "searchpredicates.h"

namespace {

// This is the length of both SubjectTexts and Subjects; the range checks below index them by combo
// position.
const int SUBJECTS = 4;

// Translated once, when the first editor is built, and kept for the process.
const QStringList& SubjectTexts()
{
    static const QStringList texts = {
        DocumentSearchEditor::tr("DocumentName"), DocumentSearchEditor::tr("DocumentContent"),
        DocumentSearchEditor::tr("DocumentCreationDate"), DocumentSearchEditor::tr("DocumentModificationDate")};
    return texts;
}

} // namespace

DocumentSearchEditor::DocumentSearchEditor(QWidget* parent)
    : AbstractSearchEditor(parent),
      m_documentNameMode(registerMode(-1, std::string())),
      m_documentContentMode(registerMode(-1, std::string())),
      m_documentCreationDateMode(registerMode(-1, std::string())),
      m_documentModificationDateMode(registerMode(-1, std::string()))
{
    const QStringList& subjects = SubjectTexts();
    initializeMode();
    m_subjectComboBox->addItems(subjects);
}

DocumentSearchEditor::~DocumentSearchEditor() = default;

const std::vector<searchcriteria::Subject>& DocumentSearchEditor::Subjects()
{
    using searchcriteria::SubjectKind;
    // The order must match SubjectTexts, since the combo index picks the entry here.
    static const std::vector<searchcriteria::Subject> subjects = {
        {SubjectKind::Text, "document_name", 64},
        {SubjectKind::Content, "document_body_contains", 2000},
        {SubjectKind::Date, "document_creation_date", 0},
        {SubjectKind::Date, "document_modification_date", 0}};
    return subjects;
}

void DocumentSearchEditor::setSubject(int subject)
{
    // An index outside 0 to 3 only warns and leaves the combo on its current subject.
    if (subject < 0 || subject >= SUBJECTS) {
        qWarning("DocumentSearchEditor::setSubject(%d): invalid index", subject);
        return;
    }
    m_subjectComboBox->setCurrentIndex(subject);
}

void DocumentSearchEditor::setPredicate(int predicate)
{
    // The predicates depend on the current subject; with no current item the index is -1, and
    // nothing is selected.
    const int subject = m_subjectComboBox->currentIndex();
    if (subject < 0 || subject >= SUBJECTS) {
        qWarning("DocumentSearchEditor::setPredicate(%d): invalid index", predicate);
        return;
    }
    searchpredicates::Select(m_predicateComboBox, Subjects()[subject].kind, predicate);
}

void DocumentSearchEditor::initializeMode()
{
    const int modes[] = {m_documentNameMode, m_documentContentMode, m_documentCreationDateMode,
                         m_documentModificationDateMode};
    for (int subject = 0; subject < SUBJECTS; ++subject) {
        const bool date = Subjects()[subject].kind == searchcriteria::SubjectKind::Date;
        // Example: subject 2, the creation date, is of kind Date, so its mode shows m_dateEdit and
        // hides m_textLineEdit.
        registerProp(modes[subject], Mode::Entering, m_textLineEdit, "visible", !date);
        registerProp(modes[subject], Mode::Entering, m_dateEdit, "visible", date);
    }
    connect(mode(), &Mode::enterMode, this, &DocumentSearchEditor::enterMode);
    setMode(m_documentNameMode);
}

void DocumentSearchEditor::enterMode(int mode)
{
    // mode serves as an index into Subjects; a value outside 0 to 3 gives Fill nullptr instead of
    // a kind.
    searchpredicates::Fill(m_predicateComboBox, mode >= 0 && mode < SUBJECTS ? &Subjects()[mode].kind : nullptr);
}
