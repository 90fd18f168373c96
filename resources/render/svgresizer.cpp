/*
 * Rewrites only the root <svg> start tag of a document. A stream reader plus a quote-aware scan
 * locate the tag's exact text span, and the tag is rebuilt with the same namespace declarations
 * and attributes but with new width, height and viewBox. The new view box is the old one, or 0 0
 * width height when only a size is given, widened or heightened about its centre to the target's
 * aspect. The text before and after the tag is spliced back unchanged.
 */
#include "svgresizer.h"

#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <QXmlStreamNamespaceDeclarations>
#include <QXmlStreamReader>

namespace {

QString Escape(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return escaped;
}

// Up to ten significant digits without trailing zeros: 22.5 stays 22.5 and 24.0 prints as 24.
QString Number(qreal value)
{
    return QString::number(value, 'g', 10);
}

// A length in user units: "22", "22px" or "22.5"; 0 for anything else.
qreal Length(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1String("px")))
        number.chop(2);
    bool ok = false;
    const qreal value = number.toDouble(&ok);
    // A zero or negative length, like text that is not a number, yields 0, which callers treat as
    // no length.
    return ok && value > 0.0 ? value : 0.0;
}

QRectF ViewBox(const QXmlStreamAttributes& attributes)
{
    const QString text = attributes.value(QLatin1String("viewBox")).toString();
    // A viewBox that is present but malformed gives an empty rectangle instead of falling back to
    // width and height.
    if (!text.isEmpty()) {
        // The four numbers may be separated by commas, blanks or both.
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (parts.size() == 4) {
            bool ok[4] = {false, false, false, false};
            const QRectF box(parts[0].toDouble(&ok[0]), parts[1].toDouble(&ok[1]),
                             parts[2].toDouble(&ok[2]), parts[3].toDouble(&ok[3]));
            if (ok[0] && ok[1] && ok[2] && ok[3] && box.width() > 0.0 && box.height() > 0.0)
                return box;
        }
        return QRectF();
    }
    const qreal width = Length(attributes.value(QLatin1String("width")).toString());
    const qreal height = Length(attributes.value(QLatin1String("height")).toString());
    return width > 0.0 && height > 0.0 ? QRectF(0.0, 0.0, width, height) : QRectF();
}

QRectF Fit(const QRectF& box, const QSize& size)
{
    // E.g. a box of 0 0 16 16 for a size of 32x16: the aspect 2 exceeds 1, so the width becomes 32
    // and, centred again at (8, 8), the box is -8 0 32 16.
    const qreal aspect = qreal(size.width()) / size.height();
    QRectF fitted = box;
    if (box.width() / box.height() < aspect)
        fitted.setWidth(box.height() * aspect);
    else
        fitted.setHeight(box.width() / aspect);
    fitted.moveCenter(box.center());
    return fitted;
}

// The index just past the '>' that closes the start tag opening at `start`,
// or -1; a '>' inside a quoted attribute value does not close it.
qsizetype StartTagEnd(const QString& text, qsizetype start)
{
    if (start < 0)
        return -1;
    QChar quote;
    // Tracks whether the scan is inside a single- or double-quoted value; only a '>' outside
    // quotes ends the tag.
    for (qsizetype index = start + 1; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
        } else if (character == QLatin1Char('"') || character == QLatin1Char('\'')) {
            quote = character;
        } else if (character == QLatin1Char('>')) {
            return index + 1;
        }
    }
    return -1;
}

} // namespace

namespace render {

bool ResizeSvg(const QByteArray& svg, const QSize& size, QByteArray* resized, QString* error)
{
    if (size.width() <= 0 || size.height() <= 0) {
        *error = QStringLiteral("bad size");
        return false;
    }
    const QString text = QString::fromUtf8(svg);
    QXmlStreamReader reader(text);
    // Skips the prolog, comments and doctype up to the first element, which must be the svg root.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (reader.hasError() || reader.tokenType() != QXmlStreamReader::StartElement
        || reader.name() != QLatin1String("svg")) {
        *error = reader.hasError() ? reader.errorString() : QStringLiteral("no root <svg> element");
        return false;
    }
    // The reader stands just past the start tag; no '<' can occur inside it.
    const QString name = reader.qualifiedName().toString();
    const qsizetype tagStart = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
    const qsizetype tagEnd = StartTagEnd(text, tagStart);
    // The text right after the '<' must begin with the root's qualified name, confirming that the
    // '<' found opens this tag.
    if (tagStart < 0 || !QStringView(text).mid(tagStart + 1).startsWith(name) || tagEnd < 0) {
        *error = QStringLiteral("cannot find the root element's start tag");
        return false;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    const QRectF box = ViewBox(attributes);
    if (box.isNull()) {
        *error = QStringLiteral("the root element has neither a view box nor a size");
        return false;
    }
    const QRectF fitted = Fit(box, size);

    QString tag = QLatin1Char('<') + name;
    // The reader reports xmlns declarations apart from the other attributes, so they are written
    // back here to keep prefixes bound.
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations()) {
        tag += declaration.prefix().isEmpty() ? QStringLiteral(" xmlns")
                                              : QStringLiteral(" xmlns:") + declaration.prefix().toString();
        tag += QStringLiteral("=\"%1\"").arg(Escape(declaration.namespaceUri().toString()));
    }
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString name = attribute.qualifiedName().toString();
        // The three sizing attributes are dropped here and written once, with their new values,
        // after the loop.
        if (name == QLatin1String("width") || name == QLatin1String("height") || name == QLatin1String("viewBox"))
            continue;
        tag += QStringLiteral(" %1=\"%2\"").arg(name, Escape(attribute.value().toString()));
    }
    tag += QStringLiteral(" width=\"%1\" height=\"%2\" viewBox=\"%3 %4 %5 %6\"")
               .arg(size.width())
               .arg(size.height())
               .arg(Number(fitted.x()), Number(fitted.y()), Number(fitted.width()), Number(fitted.height()));
    // tagEnd - 2 is the character just before the closing '>', so a self-closing root stays
    // self-closing.
    tag += text.at(tagEnd - 2) == QLatin1Char('/') ? QStringLiteral("/>") : QStringLiteral(">");

    *resized = (text.left(tagStart) + tag + text.mid(tagEnd)).toUtf8();
    return true;
}

} // namespace render
