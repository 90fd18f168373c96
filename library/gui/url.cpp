/*
 * Wraps QUrl together with the link's document id, its description and the exact text it was built
 * from.
 */
#include "url.h"

Url::Url()
    : m_documentId(DbId::m_NullId)
{
}

Url::Url(const QString& text)
    : QUrl(text, QUrl::TolerantMode), m_text(text), m_documentId(DbId::m_NullId)
{
}

Url::Url(const QUrl& url)
    : QUrl(url), m_documentId(DbId::m_NullId)
{
}

Url::~Url() = default;

bool Url::isSecure() const
{
    // The scheme is lower-cased before the comparison, so "HTTPS" counts; an empty or invalid URL
    // never does.
    return !isEmpty() && isValid() && scheme().toLower() == QLatin1String("https");
}

void Url::setDocumentId(DbId documentId)
{
    m_documentId = documentId;
}

DbId Url::getDocumentId() const
{
    return m_documentId;
}

void Url::setDescription(const QString& description)
{
    m_description = description;
}

const QString& Url::getDescription() const
{
    return m_description;
}

Url::operator std::string() const
{
    return text().toStdString();
}

QString Url::text() const
{
    // When m_text is empty, as after the default or QUrl constructor, the text falls back to
    // QUrl's own text form.
    return m_text.isEmpty() ? toString() : m_text;
}
