#include "htmlsource.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <QChar>

#include "richtextbudgets.h"

namespace htmlsource {

// Where the source holds more start tags of blocks than twice the block
// budget, or its end: what lies beyond is past the budget whatever the
// parser makes of it, and is not parsed at all.
qsizetype BlockBudgetEnd(QStringView source)
{
    int blocks = 0;
    for (qsizetype at = source.indexOf(u'<'); at >= 0; at = source.indexOf(u'<', at + 1)) {
        char name[12];
        int length = 0;
        for (qsizetype p = at + 1; p < source.size() && length < 11; ++p) {
            const char16_t c = source[p].toLower().unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'1' && c <= u'6')))
                break;
            name[length++] = static_cast<char>(c);
        }
        name[length] = 0;
        if (length == 0 || length > 10)
            continue;
        // Rows and cells are not counted: a table past its budget becomes
        // a block of its text.
        static const char* const Names[] = {"p",  "div", "blockquote", "center", "h1", "h2", "h3", "h4",  "h5",
                                            "h6", "hr",  "ul",         "ol",     "li", "dd", "dt", "dl", "pre",
                                            "address", "table"};
        if (std::any_of(std::begin(Names), std::end(Names), [&name](const char* each) { return std::strcmp(name, each) == 0; })
            && ++blocks > 2 * RichTextBudgets::MAX_BLOCKS)
            return at;
    }
    return source.size();
}

// libxml2 reads the text of a style sheet or a script up to its end tag, and
// without one to the end of the body; the toolkit reads the markup after it
// as it stands, and shows its text. Every such element is closed where its
// first markup begins, so that its text stays shown.
QString WithRawTextClosed(const QString& source)
{
    QString closedSource;
    qsizetype copied = 0;
    qsizetype from = 0;
    // Each looked for again only once passed: a body of many sheets and no
    // script is read once, not once a sheet. The same for the end tags: once
    // none follows, none is looked for again.
    qsizetype style = -1;
    qsizetype script = -1;
    bool styleLeft = true;
    bool scriptLeft = true;
    qsizetype styleClose = -1;
    qsizetype scriptClose = -1;
    bool styleCloseLeft = true;
    bool scriptCloseLeft = true;
    for (;;) {
        if (styleLeft && style < from) {
            style = source.indexOf(QLatin1String("<style"), from, Qt::CaseInsensitive);
            styleLeft = style >= 0;
        }
        if (scriptLeft && script < from) {
            script = source.indexOf(QLatin1String("<script"), from, Qt::CaseInsensitive);
            scriptLeft = script >= 0;
        }
        if (!styleLeft)
            style = -1;
        if (!scriptLeft)
            script = -1;
        if (style < 0 && script < 0)
            break;
        const bool isStyle = script < 0 || (style >= 0 && style < script);
        const qsizetype at = isStyle ? style : script;
        const QLatin1String name = isStyle ? QLatin1String("style") : QLatin1String("script");
        const qsizetype nameEnd = at + 1 + name.size();
        if (nameEnd < source.size() && !(source[nameEnd].isSpace() || source[nameEnd] == u'>' || source[nameEnd] == u'/')) {
            from = nameEnd;
            continue;
        }
        const qsizetype tagEnd = source.indexOf(u'>', nameEnd);
        if (tagEnd < 0)
            break;
        const QString close = QStringLiteral("</") + name;
        qsizetype& closeAt = isStyle ? styleClose : scriptClose;
        bool& closeLeft = isStyle ? styleCloseLeft : scriptCloseLeft;
        if (closeLeft && closeAt <= tagEnd) {
            closeAt = source.indexOf(close, tagEnd + 1, Qt::CaseInsensitive);
            closeLeft = closeAt >= 0;
        }
        if (closeLeft) {
            from = closeAt + close.size();
            continue;
        }
        qsizetype markup = source.indexOf(u'<', tagEnd + 1);
        if (markup < 0)
            markup = source.size();
        closedSource += QStringView(source).sliced(copied, markup - copied);
        closedSource += close + QLatin1Char('>');
        copied = markup;
        from = markup;
    }
    if (copied == 0)
        return source;
    closedSource += QStringView(source).sliced(copied);
    return closedSource;
}

// How many characters of the text fit in the given number of UTF-8 bytes.
qsizetype CharactersWithin(QStringView text, long long bytes)
{
    long long used = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        const bool pair = QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode());
        used += pair ? 4 : (c < 0x80 ? 1 : (c < 0x800 ? 2 : 3));
        if (used > bytes)
            return at;
        at += pair ? 1 : 0;
    }
    return text.size();
}

} // namespace htmlsource
