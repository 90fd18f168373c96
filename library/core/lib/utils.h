#ifndef QUILLON_CORE_LIB_UTILS_H
#define QUILLON_CORE_LIB_UTILS_H

#include <string>
#include <utility>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "waitcursor.h"

class QTemporaryFile;

namespace utils {

// "First Middle Last", or "First Last" without a middle name; null unless both
// first and last name are given. Name parts are UTF-8.
QString GetFullName(const std::string& first, const std::string& middle, const std::string& last);

// The sorting form: "Last, First Middle", or "Last, First" without a middle
// name; null unless both first and last name are given.
QString GetAlphabeticalName(const std::string& first, const std::string& middle,
                            const std::string& last);

// Reads a date-time text in the catalogue's "QDateTimeFormat" (anything past
// the format's length, such as fractions of a second, is ignored) and marks
// the result with `timeSpec` without moving its fields. Invalid for an empty or
// unfitting text.
QDateTime GetDateTimeFromStringDateTime(const std::string& text, Qt::TimeSpec timeSpec);

// The whole local day of `date` as a UTC span: its first and its last
// millisecond.
std::pair<QDateTime, QDateTime> DateToDurationUTC(const QDate& date);

// The value as text when Qt can convert it, else the null string.
QString GetStringFromVariant(const QVariant& value);

// Copies a text resource, its line ends made single line feeds, into the
// caller's temporary file (which stays open and owned by the caller) for
// libraries that can only read files.
// Returns the file's path, or the null string when nothing usable was written.
QString CopyResourceToTempororyFile(const QString& resourceName, QTemporaryFile& file);

} // namespace utils

#endif
