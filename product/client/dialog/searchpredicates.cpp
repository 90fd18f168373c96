/*
 * Lists the predicate texts for each subject kind and keeps the criteria editors' predicate combo
 * box in step with it. Texts and Count must agree with each other and with the suffix tables in
 * searchcriteria, since the selected index becomes the suffix index.
 */
#include "searchpredicates.h"

#include <QComboBox>

#include "linguist.h"

namespace searchpredicates {

QStringList Texts(searchcriteria::SubjectKind kind)
{
    switch (kind) {
    case searchcriteria::SubjectKind::Text:
        return {Linguist::tr("Equal"), Linguist::tr("NotEqual"), Linguist::tr("Like"), Linguist::tr("NotLike")};
    case searchcriteria::SubjectKind::Content:
        return {Linguist::tr("Contains")};
    case searchcriteria::SubjectKind::Date:
        return {Linguist::tr("Equal"),       Linguist::tr("NotEqual"),        Linguist::tr("LessThan"),
                Linguist::tr("GreaterThan"), Linguist::tr("LessThanOrEqual"), Linguist::tr("GreaterThanOrEqual")};
    }
    // A kind outside the three gives an empty list, just as Count gives 0.
    return {};
}

int Count(searchcriteria::SubjectKind kind)
{
    switch (kind) {
    case searchcriteria::SubjectKind::Text:
        return 4;
    case searchcriteria::SubjectKind::Content:
        return 1;
    case searchcriteria::SubjectKind::Date:
        return 6;
    }
    return 0;
}

void Fill(QComboBox* predicates, const searchcriteria::SubjectKind* kind)
{
    predicates->clear();
    if (kind == nullptr)
        return;
    predicates->addItems(Texts(*kind));
    predicates->setCurrentIndex(0);
}

void Select(QComboBox* predicates, searchcriteria::SubjectKind kind, int predicate)
{
    // An out-of-range predicate leaves the current selection unchanged instead of clearing it.
    if (predicate >= 0 && predicate < Count(kind))
        predicates->setCurrentIndex(predicate);
}

} // namespace searchpredicates
