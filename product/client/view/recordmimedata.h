#ifndef QUILLON_CLIENT_VIEW_RECORDMIMEDATA_H
#define QUILLON_CLIENT_VIEW_RECORDMIMEDATA_H

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMetaType;

// Drag and clipboard data that carries one record under its "kvis/proto/..."
// format. The clipboard, an X11 drag and the X11 selection can be read by any
// program on the display, and what every reader of the format gets is the
// outward record: the record without the content that its descriptor does not
// allow to be copied. Windows of this program take the whole record from the
// object itself, which the toolkit hands them when the drag or the clipboard
// is their own.
class RecordMimeData : public QMimeData
{
    Q_OBJECT

public:
    RecordMimeData(const QString& format, const QByteArray& whole, const QByteArray& outward);
    ~RecordMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString& format) const override;

    // The whole record when `data` was made by this program, otherwise what
    // `data` offers under `format`.
    static QByteArray Record(const QMimeData* data, const QString& format);
    // A window of this program has taken the record at a drop: it has not
    // left the program.
    static void Take(const QMimeData* data);

    // Whether a drag that ended with `result` gave the record to another
    // program: a target accepted it and no window of this program took it.
    bool leftTheProgram(Qt::DropAction result) const;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    QString m_format;
    QByteArray m_whole;
    QByteArray m_outward;
    mutable bool m_taken;
};

#endif
