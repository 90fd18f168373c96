#ifndef QUILLON_CLIENT_DIALOG_SEARCHCRITERIA_H
#define QUILLON_CLIENT_DIALOG_SEARCHCRITERIA_H

#include <string>
#include <vector>

class QDate;
class QStandardItemModel;
class QString;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// How the search dialogs turn their criteria rows into request fields. The
// document and message requests name their criteria fields alike (a column
// followed by a predicate suffix), so one writer serves all of them.
namespace searchcriteria {

enum class SubjectKind
{
    Text,    // equal, not equal, like, not like
    Content, // contains
    Date     // the six comparisons
};

// One entry of an editor's subject list. A text subject fills
// `<column>_<suffix>`, a content subject `<column>` itself, a date subject
// `<column>_<suffix>`.
struct Subject
{
    SubjectKind kind;
    std::string column;
    int byteLimit;
};

// The UTF-8 form of `text`, cut to at most `byteLimit` bytes at the end of
// the last whole character: a split character would make the request
// invalid UTF-8, which the server cannot read at all.
std::string CutUtf8(const QString& text, int byteLimit);

// The local midnight that starts `date`, in UTC, as database text; empty for
// a date that cannot be expressed.
std::string MidnightText(const QDate& date);

// Appends the value of every row of `criteria` that counts to its field of
// `request`, in row order; rows that cannot be expressed are skipped.
void AddCriteria(const QStandardItemModel& criteria, const std::vector<Subject>& subjects,
                 google::protobuf::Message& request);

} // namespace searchcriteria

#endif
