#ifndef QUILLON_RICHTEXT_PARSEONLYDOCUMENT_H
#define QUILLON_RICHTEXT_PARSEONLYDOCUMENT_H

#include <QTextDocument>


// A document that parses only: the toolkit resolves backgrounds while it
// parses, and this one reads nothing for them.
class ParseOnlyDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

#endif
