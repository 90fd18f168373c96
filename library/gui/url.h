#ifndef QUILLON_GUI_URL_H
#define QUILLON_GUI_URL_H

#include <string>

#include <QMetaType>
#include <QString>
#include <QUrl>

#include "dbid.h"

// One web link of a document: the address, the document it belongs to (the
// null id until the link comes from the server) and a free description. Only
// https links are ever accepted; isSecure() is that one rule.
class Url : public QUrl
{
public:
    Url();
    explicit Url(const QString& text);
    explicit Url(const QUrl& url);
    Url(const Url&) = default;
    Url& operator=(const Url&) = default;
    virtual ~Url();

    // Not empty, valid, and the scheme is https in any letter case.
    bool isSecure() const;

    void setDocumentId(DbId documentId);
    DbId getDocumentId() const;
    void setDescription(const QString& description);
    const QString& getDescription() const;

    // The text the link was made from, as the server stores and hashes it
    // ("HTTPS://Example.com" stays so), in UTF-8; the full text form for a
    // link made from a QUrl.
    operator std::string() const;
    QString text() const;

private:
    QString m_text;
    DbId m_documentId;
    QString m_description;
};

Q_DECLARE_METATYPE(Url)

#endif
