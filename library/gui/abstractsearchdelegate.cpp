#include "abstractsearchdelegate.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QModelIndex>
#include <QSignalBlocker>
#include <QString>
#include <QStyleOptionViewItem>
#include <QVariant>

#include "abstractsearcheditor.h"
#include "searchcriteriarole.h"

AbstractSearchDelegate::AbstractSearchDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_committingEditor(nullptr)
{
}

AbstractSearchDelegate::~AbstractSearchDelegate() = default;

void AbstractSearchDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The view hands every single-role change of a row back to the row's
    // editor. While that editor's own values are being written, the row still
    // holds some old ones, which must not be pushed back into the editor.
    if (editor == m_committingEditor)
        return;
    AbstractSearchEditor* searchEditor = qobject_cast<AbstractSearchEditor*>(editor);
    if (!searchEditor)
        return;

    const QVariant subject = index.data(SearchSubjectRole);
    const QVariant predicate = index.data(SearchPredicateRole);
    const QVariant text = index.data(SearchTextRole);
    const QVariant date = index.data(SearchDateRole);
    if (!subject.isValid() || !predicate.isValid() || !text.isValid() || !date.isValid())
        return;

    // The calls below make the editor commit after each step, which would
    // write the editor's half-loaded values (an old text, say) over the row's
    // and so lose them; the row already holds what the editor is to show, so
    // nothing is committed while it loads.
    const QSignalBlocker noCommits(searchEditor);
    // The subject decides which predicates exist.
    searchEditor->setSubject(subject.toInt());
    searchEditor->setPredicate(predicate.toInt());
    searchEditor->setText(text.toString());
    searchEditor->setDate(date.toDate());
}

void AbstractSearchDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const
{
    AbstractSearchEditor* searchEditor = qobject_cast<AbstractSearchEditor*>(editor);
    if (!searchEditor || !model)
        return;

    QWidget* const previous = m_committingEditor;
    m_committingEditor = editor;
    model->setData(index, searchEditor->getSubject(), SearchSubjectRole);
    model->setData(index, searchEditor->getPredicate(), SearchPredicateRole);
    model->setData(index, searchEditor->getText(), SearchTextRole);
    model->setData(index, searchEditor->getDate(), SearchDateRole);
    m_committingEditor = previous;
}

void AbstractSearchDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
