#include "receivedplaintext.h"

#include <cstring>

#include <QByteArray>
#include <QStringList>

#include "richtextbudgets.h"
#include "shallowhtmlparse.h"
#include "textclusters.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace {

// Elements whose content the toolkit does not show.
bool Hidden(const xmlNode* node)
{
    static const char* const Names[] = {"head", "style", "script", "title"};
    for (const char* name : Names) {
        if (std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
            return true;
    }
    return false;
}

// Elements after which the text goes on in a new line.
bool Breaks(const xmlNode* node)
{
    static const char* const Names[] = {"p",  "div", "br", "li", "tr", "td", "th", "h1", "h2", "h3", "h4",
                                        "h5", "h6", "pre", "hr", "ul", "ol", "table", "blockquote", "dt", "dd"};
    for (const char* name : Names) {
        if (std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
            return true;
    }
    return false;
}

// Elements whose blanks and line ends the toolkit keeps.
bool Preformatted(const xmlNode* node)
{
    return std::strcmp(reinterpret_cast<const char*>(node->name), "pre") == 0;
}

class Lines
{
public:
    explicit Lines(long long maxLines)
        : m_maxLines(maxLines)
    {
    }

    // Adds `text`, its blanks (line ends included) read as the toolkit
    // reads them; false once the text is full.
    bool add(const QString& given)
    {
        // A cluster past the limits goes on as a cluster of its own: its
        // characters stay, its cost does not grow with it.
        QString text;
        m_clusters.bound(given, text);
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar character = text[at];
            // Never between the halves of a pair.
            if (m_line.size() >= RichTextBudgets::MAX_BLOCK_CHARACTERS && !character.isLowSurrogate() && !breakLine())
                return false;
            if (m_size >= RichTextBudgets::MAX_BYTES) {
                m_full = true;
                return false;
            }
            // Runs of blanks read as one, as in the toolkit's reading.
            const bool blank = character.isSpace();
            if (blank && (m_line.isEmpty() || m_line.back().isSpace()))
                continue;
            m_line += blank ? QChar(QLatin1Char(' ')) : character;
            ++m_size;
        }
        return true;
    }

    // Adds preformatted `text`, as the toolkit reads a `pre` element: its
    // blanks and tabs kept, each line end ending a line, empty ones too.
    bool addPreformatted(const QString& given)
    {
        QString text;
        m_clusters.bound(given, text);
        for (const QChar character : text) {
            if (m_line.size() >= RichTextBudgets::MAX_BLOCK_CHARACTERS && !character.isLowSurrogate() && !breakLine(true))
                return false;
            if (m_size >= RichTextBudgets::MAX_BYTES) {
                m_full = true;
                return false;
            }
            if (character == u'\r')
                continue;
            if (character == u'\n') {
                if (!breakLine(true))
                    return false;
                continue;
            }
            m_line += character;
            ++m_size;
        }
        return true;
    }

    // Ends the last line of preformatted text, if it has begun.
    bool endPreformatted() { return m_line.isEmpty() || breakLine(true); }

    // `kept`: the line stays as it is, blank or not.
    bool breakLine(bool kept = false)
    {
        // Blocks without words take no line.
        if (!kept && m_line.trimmed().isEmpty()) {
            m_line.clear();
            return true;
        }
        if (m_lines.size() >= m_maxLines) {
            m_full = true;
            return false;
        }
        m_lines << (kept ? m_line : m_line.trimmed());
        m_line.clear();
        ++m_size;
        return true;
    }

    QString text(bool& whole)
    {
        breakLine();
        whole = !m_full;
        return m_lines.join(QLatin1Char('\n'));
    }

private:
    long long m_maxLines;
    QStringList m_lines;
    QString m_line;
    long long m_size = 0;
    bool m_full = false;
    // Counted across the whole text, line ends and all: a cluster cut at a
    // line's length goes on at the next line's start.
    TextClusters m_clusters;
};

} // namespace

QString ReceivedPlainText::of(const QString& html, bool& whole, long long maxLines)
{
    whole = true;
    QString source = html;
    source.replace(QChar(0), QChar::ReplacementCharacter);
    const QByteArray bytes = source.toUtf8();
    // What lies deeper than the parser reads comes as its text, as all of
    // it does here.
    bool tooDeep = false;
    htmlDocPtr tree = ShallowHtmlParse::read(bytes,
                                             HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                                                 | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC
                                                 | HTML_PARSE_COMPACT,
                                             tooDeep);
    if (tree == nullptr) {
        whole = false;
        return QString();
    }
    Lines lines(maxLines);
    // Walked without recursion: the tree may be as deep as the parser lets it.
    xmlNode* node = xmlDocGetRootElement(tree);
    bool full = false;
    // How many `pre` elements the walk is in.
    int preformatted = 0;
    while (node != nullptr && !full) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(node->content));
            full = !(preformatted > 0 ? lines.addPreformatted(text) : lines.add(text));
        } else if (node->type == XML_ELEMENT_NODE && node->children != nullptr && !Hidden(node)) {
            if (Preformatted(node)) {
                // Its lines begin on a line of their own.
                full = !lines.breakLine();
                ++preformatted;
            }
            node = node->children;
            continue;
        } else if (node->type == XML_ELEMENT_NODE && Breaks(node)) {
            full = !lines.breakLine();
        }
        // Up to the next sibling, closing the lines of the blocks left.
        while (node != nullptr && node->next == nullptr && !full) {
            node = node->parent;
            if (node == nullptr || node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE) {
                node = nullptr;
                break;
            }
            if (Preformatted(node)) {
                --preformatted;
                full = !lines.endPreformatted();
            } else if (Breaks(node)) {
                full = !lines.breakLine();
            }
        }
        if (node != nullptr && !full)
            node = node->next;
    }
    xmlFreeDoc(tree);
    bool kept = true;
    const QString text = lines.text(kept);
    whole = kept && !full;
    return text;
}

QString ReceivedPlainText::forPane(const QString& html, bool& whole)
{
    return inBlocks(of(html, whole, RichTextBudgets::MAX_BYTES));
}

QString ReceivedPlainText::inBlocks(const QString& text)
{
    QString blocks = text;
    qsizetype blockStart = 0;
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at <= blocks.size(); ++at) {
        if (at < blocks.size() && blocks[at] != u'\n')
            continue;
        // A line that would make its block too long begins the next.
        if (lineStart > blockStart && at - blockStart > RichTextBudgets::MAX_BLOCK_CHARACTERS)
            blockStart = lineStart;
        else if (lineStart > blockStart)
            blocks[lineStart - 1] = QChar::LineSeparator;
        lineStart = at + 1;
    }
    return blocks;
}
