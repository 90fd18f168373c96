#ifndef QUILLON_CLIENT_DIALOG_SEARCHPREDICATES_H
#define QUILLON_CLIENT_DIALOG_SEARCHPREDICATES_H

#include <QStringList>

#include "searchcriteria.h"

class QComboBox;

// The predicate lists that the criteria editors offer per kind of subject, in
// the order of their indexes (the order of the request field suffixes).
namespace searchpredicates {

QStringList Texts(searchcriteria::SubjectKind kind);
int Count(searchcriteria::SubjectKind kind);

// Refills `predicates` with the list of `kind` and selects the first; no
// kind leaves it empty.
void Fill(QComboBox* predicates, const searchcriteria::SubjectKind* kind);
// Selects `predicate` when the list of `kind` has it; ignores it otherwise.
void Select(QComboBox* predicates, searchcriteria::SubjectKind kind, int predicate);

} // namespace searchpredicates

#endif
