#include "utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryFile>
#include <QTime>

namespace utils {

namespace {

const char* const DATE_TIME_FORMAT_KEY = "QDateTimeFormat";
// The English catalogue's text of DATE_TIME_FORMAT_KEY.
const char* const ENGLISH_DATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

// Without an installed catalogue the lookup yields the key itself, which is
// no format at all; the English format is the catalogue's own value.
QString DateTimeFormat()
{
    const QString format = QCoreApplication::translate("Linguist", "QDateTimeFormat");
    if (format.isEmpty() || format == QLatin1String(DATE_TIME_FORMAT_KEY))
        return QString::fromLatin1(ENGLISH_DATE_TIME_FORMAT);
    return format;
}

} // namespace

QString GetFullName(const std::string& first, const std::string& middle, const std::string& last)
{
    if (first.empty() || last.empty())
        return QString();
    // The multi-argument arg() fills every placeholder in one pass, so a name
    // that itself holds "%2" stays as it is.
    if (middle.empty())
        return QStringLiteral("%1 %2").arg(QString::fromStdString(first),
                                          QString::fromStdString(last));
    return QStringLiteral("%1 %2 %3").arg(QString::fromStdString(first),
                                         QString::fromStdString(middle),
                                         QString::fromStdString(last));
}

QString GetAlphabeticalName(const std::string& first, const std::string& middle,
                            const std::string& last)
{
    if (first.empty() || last.empty())
        return QString();
    if (middle.empty())
        return QStringLiteral("%1, %2").arg(QString::fromStdString(last),
                                           QString::fromStdString(first));
    return QStringLiteral("%1, %2 %3").arg(QString::fromStdString(last),
                                          QString::fromStdString(first),
                                          QString::fromStdString(middle));
}

QDateTime GetDateTimeFromStringDateTime(const std::string& text, Qt::TimeSpec timeSpec)
{
    if (text.empty())
        return QDateTime();
    const QString format = DateTimeFormat();
    const QString cut = QString::fromStdString(text).left(format.size());
    QDateTime dateTime = QDateTime::fromString(cut, format);
    // Relabel, do not convert: the fields are already in `timeSpec`.
    dateTime.setTimeSpec(timeSpec);
    return dateTime;
}

std::pair<QDateTime, QDateTime> DateToDurationUTC(const QDate& date)
{
    const QDateTime start = QDateTime(date, QTime(0, 0), Qt::LocalTime).toUTC();
    const QDateTime end = start.addDays(1).addMSecs(-1);
    return std::make_pair(start, end);
}

QString GetStringFromVariant(const QVariant& value)
{
    if (value.isValid() && value.canConvert<QString>())
        return value.toString();
    return QString();
}

QString CopyResourceToTempororyFile(const QString& resourceName, QTemporaryFile& file)
{
    if (resourceName.isEmpty())
        return QString();
    QFile resource(resourceName);
    if (!file.open() || !resource.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString fileName = QDir::toNativeSeparators(file.fileName());

    // The whole text in one block: a dictionary has some fifty thousand
    // lines, and a stream copy line by line took twenty times as long. The
    // result is what a line-by-line copy gives: UTF-8, each line ending in a
    // single line feed, the last one included.
    const QByteArray bytes = resource.readAll();
    if (resource.error() != QFileDevice::NoError)
        return QString();
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const QByteArray copy = text.toUtf8();
    // A copy cut short (a full disk) must not pass for the resource.
    if (file.write(copy) != copy.size() || !file.flush())
        return QString();
    return fileName;
}

} // namespace utils
