/*
 * Turns criteria rows into request fields by name, through protobuf reflection. Each row's
 * subject, predicate and value are read from item roles. The value is trimmed and cut to a UTF-8
 * byte limit for text, or turned into UTC midnight database text for dates. It is then appended to
 * the repeated string field named by the subject's column plus the predicate suffix. A row with an
 * unknown subject, a predicate out of range or an empty value adds nothing.
 */
#include "searchcriteria.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStandardItemModel>
#include <QString>
#include <QTime>
#include <QVariant>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "dbtimestamp.h"
#include "searchcriteriarole.h"

namespace searchcriteria {

namespace {

// The suffix order matches the predicate order in searchpredicates::Texts, so a predicate index
// picks its field directly.
const char* const TextSuffixes[] = {"_equal", "_not_equal", "_like", "_not_like"};
const char* const DateSuffixes[] = {"_equal",        "_not_equal",          "_less_than",
                                    "_greater_than", "_less_than_or_equal", "_greater_than_or_equal"};
constexpr int TEXT_PREDICATES = 4;
constexpr int DATE_PREDICATES = 6;

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void Append(google::protobuf::Message& request, const std::string& fieldName, const std::string& value)
{
    const google::protobuf::FieldDescriptor* field = request.GetDescriptor()->FindFieldByName(fieldName);
    // A name that is missing, not repeated or not a string field is reported and its value is
    // dropped; the other rows still go through.
    if (field == nullptr || !field->is_repeated() || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING) {
        qWarning("searchcriteria::AddCriteria(): no criteria field %s", fieldName.c_str());
        return;
    }
    request.GetReflection()->AddString(&request, field, value);
}

} // namespace

std::string CutUtf8(const QString& text, int byteLimit)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= byteLimit)
        return bytes.toStdString();
    int cut = byteLimit;
    // The byte at cut is the first one past the limit. If it continues a character, that character
    // straddles the limit and is dropped whole. For example, "abé" is 4 bytes; with a limit of 3,
    // byte 3 continues, so cut goes back to 2 and returns "ab".
    while (cut > 0 && IsContinuationByte(bytes.at(cut)))
        --cut;
    return std::string(bytes.constData(), static_cast<std::size_t>(cut));
}

std::string MidnightText(const QDate& date)
{
    if (!date.isValid())
        return std::string();
    // Local midnight is taken before converting to UTC, so the same date can give a different UTC
    // time on each client.
    const QDateTime midnight(date, QTime(0, 0), Qt::LocalTime);
    const DbTimestamp timestamp(midnight.toUTC().toString(Qt::ISODate).toStdString());
    return timestamp.isValid() ? timestamp.toDbString() : std::string();
}

void AddCriteria(const QStandardItemModel& criteria, const std::vector<Subject>& subjects,
                 google::protobuf::Message& request)
{
    for (int row = 0; row < criteria.rowCount(); ++row) {
        const QModelIndex index = criteria.index(row, 0);
        const int subjectIndex = index.data(SearchSubjectRole).toInt();
        const int predicate = index.data(SearchPredicateRole).toInt();
        // Rows whose subject index is not in this editor's list are skipped without a warning.
        if (subjectIndex < 0 || subjectIndex >= static_cast<int>(subjects.size()))
            continue;
        const Subject& subject = subjects[static_cast<std::size_t>(subjectIndex)];
        switch (subject.kind) {
        case SubjectKind::Text: {
            const QString text = index.data(SearchTextRole).toString().trimmed();
            if (text.isEmpty() || predicate < 0 || predicate >= TEXT_PREDICATES)
                continue;
            // For example, subject "message_subject" with predicate 2 appends to
            // "message_subject_like", with the value cut to 256 bytes.
            Append(request, subject.column + TextSuffixes[predicate], CutUtf8(text, subject.byteLimit));
            break;
        }
        case SubjectKind::Content: {
            const QString text = index.data(SearchTextRole).toString().trimmed();
            // Content has only the one predicate "contains", and it fills the column field itself,
            // with no suffix.
            if (text.isEmpty() || predicate != 0)
                continue;
            Append(request, subject.column, CutUtf8(text, subject.byteLimit));
            break;
        }
        case SubjectKind::Date: {
            const std::string text = MidnightText(index.data(SearchDateRole).toDate());
            if (text.empty() || predicate < 0 || predicate >= DATE_PREDICATES)
                continue;
            Append(request, subject.column + DateSuffixes[predicate], text);
            break;
        }
        }
    }
}

} // namespace searchcriteria
