/*
 * Offers one record under a single format, in two forms. retrieveData, which every outside reader
 * goes through, gives the outward bytes. Record hands back the whole bytes when the data object is
 * this class. Take sets a mutable flag through a const pointer, so leftTheProgram can tell a drop
 * taken by a window here from one another program accepted.
 */
#include "recordmimedata.h"

#include <QMetaType>

RecordMimeData::RecordMimeData(const QString& format, const QByteArray& whole, const QByteArray& outward)
    : m_format(format),
      m_whole(whole),
      m_outward(outward),
      m_taken(false)
{
}

RecordMimeData::~RecordMimeData() = default;

QStringList RecordMimeData::formats() const
{
    return QStringList(m_format);
}

bool RecordMimeData::hasFormat(const QString& format) const
{
    return format == m_format;
}

QByteArray RecordMimeData::Record(const QMimeData* data, const QString& format)
{
    if (data == nullptr)
        return QByteArray();
    // Our own object gives its whole bytes, and empty bytes when the format differs.
    if (const auto* own = qobject_cast<const RecordMimeData*>(data))
        return own->hasFormat(format) ? own->m_whole : QByteArray();
    return data->data(format);
}

void RecordMimeData::Take(const QMimeData* data)
{
    if (const auto* own = qobject_cast<const RecordMimeData*>(data))
        own->m_taken = true;
}

bool RecordMimeData::leftTheProgram(Qt::DropAction result) const
{
    return result != Qt::IgnoreAction && !m_taken;
}

QVariant RecordMimeData::retrieveData(const QString& format, QMetaType) const
{
    // Every road out of the process asks here, whatever type it wants.
    if (format == m_format)
        return m_outward;
    return QVariant();
}
