#ifndef QUILLON_GUI_SEARCHCRITERIAROLE_H
#define QUILLON_GUI_SEARCHCRITERIAROLE_H

#include <Qt>

// The item data roles of one search criteria row, all on column 0 of the
// criteria table's own model. The numbers are those of the record roles
// (DataRole); the two never meet in one model.
enum SearchCriteriaRole
{
    SearchSubjectRole = Qt::UserRole + 1, // 257: int, index in the subject list
    SearchPredicateRole,                  // 258: int, index in that subject's predicate list
    SearchTextRole,                       // 259: QString, trimmed
    SearchDateRole                        // 260: QDate
};

#endif
