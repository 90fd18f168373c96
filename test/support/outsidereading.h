#ifndef QUILLON_TEST_OUTSIDEREADING_H
#define QUILLON_TEST_OUTSIDEREADING_H

// What another program on the display can read of drag or clipboard data:
// the X11 plug-in answers it with the data under each format the object
// offers, and with the text, HTML, links and picture it converts.
#include <QByteArray>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace testing_support {

inline QByteArray OutsideReading(const QMimeData& data)
{
    QByteArray all;
    QStringList formats = data.formats();
    formats << QStringLiteral("text/plain") << QStringLiteral("text/html") << QStringLiteral("text/uri-list")
            << QStringLiteral("application/x-qt-image") << QStringLiteral("application/octet-stream");
    for (const QString& format : formats)
        all += format.toUtf8() + '=' + data.data(format) + '\n';
    all += data.text().toUtf8() + data.html().toUtf8();
    for (const QUrl& url : data.urls())
        all += url.toEncoded();
    return all;
}

} // namespace testing_support

#endif
