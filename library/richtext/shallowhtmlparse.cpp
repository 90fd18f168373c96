#include "shallowhtmlparse.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include "richtextbudgets.h"

namespace {

struct Stop
{
    bool stopped = false;
    // Where the read stopped, in bytes of the source, and the element it
    // had just opened.
    long long at = 0;
    xmlNode* deepest = nullptr;
};

// The tree builder's own start, then the stop once too deep.
void StartWithinDepth(void* context, const xmlChar* name, const xmlChar** attributes)
{
    auto* parser = static_cast<htmlParserCtxtPtr>(context);
    xmlSAX2StartElement(context, name, attributes);
    if (parser->nameNr > RichTextBudgets::MAX_PARSED_DEPTH) {
        auto* stop = static_cast<Stop*>(parser->_private);
        stop->stopped = true;
        stop->at = xmlByteConsumed(parser);
        stop->deepest = parser->node;
        xmlStopParser(parser);
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where `name` (lower case) next closes in `bytes` from `from`, past its
// end tag, or the end.
qsizetype PastEndTag(const QByteArray& bytes, qsizetype from, const std::string& name)
{
    const std::string close = "</" + name;
    for (qsizetype at = bytes.indexOf("</", from); at >= 0; at = bytes.indexOf("</", at + 2)) {
        if (at + static_cast<qsizetype>(close.size()) > bytes.size())
            break;
        bool same = true;
        for (std::size_t i = 2; i < close.size() && same; ++i)
            same = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[at + i]))) == close[i];
        if (same) {
            const qsizetype end = bytes.indexOf('>', at);
            return end < 0 ? bytes.size() : end + 1;
        }
    }
    return bytes.size();
}

// The text of `&...;` at `at`, decoded as the parser decodes it; false
// when it is no reference the parser knows.
bool Reference(const QByteArray& bytes, qsizetype at, std::string& text, qsizetype& end)
{
    const qsizetype semicolon = bytes.indexOf(';', at);
    if (semicolon < 0 || semicolon - at > 12)
        return false;
    const QByteArray name = bytes.mid(at + 1, semicolon - at - 1);
    int code = 0;
    if (name.startsWith('#')) {
        bool ok = false;
        code = (name.size() > 1 && (name[1] == 'x' || name[1] == 'X')) ? name.mid(2).toInt(&ok, 16) : name.mid(1).toInt(&ok);
        if (!ok || code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    } else {
        const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.constData()));
        if (entity == nullptr)
            return false;
        code = static_cast<int>(entity->value);
    }
    xmlChar encoded[8] = {};
    const int length = xmlCopyCharMultiByte(encoded, code);
    text.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(std::max(length, 0)));
    end = semicolon + 1;
    return true;
}

// The text of the markup from `from` on, read without its elements: a line
// for each block, blanks read as one, what is never shown (style sheets,
// scripts, titles, comments) left out. Linear in the bytes.
std::vector<std::string> TextLinesFrom(const QByteArray& bytes, qsizetype from)
{
    static const char* const Breaking[] = {"tr", "br", "p",  "div", "li", "table", "h1", "h2", "h3", "h4",
                                           "h5", "h6", "pre", "blockquote", "hr", "ul", "ol", "dt", "dd"};
    static const char* const Hidden[] = {"style", "script", "title"};
    std::vector<std::string> lines(1);
    const auto add = [&lines](char c) {
        std::string& line = lines.back();
        if (IsBlank(c)) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
            return;
        }
        line += c;
    };
    qsizetype at = from;
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == '&') {
            std::string text;
            qsizetype end = 0;
            if (Reference(bytes, at, text, end)) {
                lines.back() += text;
                at = end;
                continue;
            }
        }
        const char next = at + 1 < bytes.size() ? bytes[at + 1] : 0;
        if (c != '<' || !(IsLetter(next) || next == '/' || next == '!' || next == '?')) {
            add(c);
            ++at;
            continue;
        }
        if (bytes.mid(at, 4) == "<!--") {
            const qsizetype close = bytes.indexOf("-->", at + 4);
            at = close < 0 ? bytes.size() : close + 3;
            continue;
        }
        std::string name;
        for (qsizetype p = at + (next == '/' ? 2 : 1);
             p < bytes.size() && name.size() <= 10
             && (IsLetter(bytes[p]) || (!name.empty() && bytes[p] >= '1' && bytes[p] <= '6'));
             ++p)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[p])));
        const qsizetype close = bytes.indexOf('>', at);
        at = close < 0 ? bytes.size() : close + 1;
        if (next != '/' && std::any_of(std::begin(Hidden), std::end(Hidden), [&name](const char* each) { return name == each; })) {
            at = PastEndTag(bytes, at, name);
            continue;
        }
        if (name == "td" || name == "th")
            add(' ');
        else if (std::any_of(std::begin(Breaking), std::end(Breaking), [&name](const char* each) { return name == each; }))
            lines.emplace_back();
    }
    std::vector<std::string> kept;
    for (std::string& line : lines) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            kept.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    return kept;
}

// CDATA sections as the text they hold, its markup characters escaped; a
// section left open stays as it is.
QByteArray WithCdataAsText(const QByteArray& bytes)
{
    static const char Open[] = "<![CDATA[";
    const qsizetype openLength = static_cast<qsizetype>(std::strlen(Open));
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype open = bytes.indexOf(Open); open >= 0; open = bytes.indexOf(Open, copied)) {
        const qsizetype close = bytes.indexOf("]]>", open + openLength);
        if (close < 0)
            break;
        out += QByteArrayView(bytes).sliced(copied, open - copied);
        for (qsizetype at = open + openLength; at < close; ++at) {
            const char c = bytes[at];
            out += c == '<' ? QByteArrayView("&lt;") : c == '>' ? QByteArrayView("&gt;") : c == '&' ? QByteArrayView("&amp;") : QByteArrayView(&c, 1);
        }
        copied = close + 3;
    }
    if (copied == 0)
        return bytes;
    out += QByteArrayView(bytes).sliced(copied);
    return out;
}

} // namespace

htmlDocPtr ShallowHtmlParse::read(const QByteArray& source, int options, bool& stopped)
{
    stopped = false;
    const QByteArray bytes = WithCdataAsText(source);
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (context == nullptr)
        return nullptr;
    Stop stop;
    // The handlers are the context's own copy.
    context->sax->startElement = StartWithinDepth;
    context->_private = &stop;
    // Past any depth limit of the parser's own, which would end the read
    // without a word.
    htmlDocPtr tree = htmlCtxtReadMemory(context, bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                         options | XML_PARSE_HUGE);
    htmlFreeParserCtxt(context);
    stopped = stop.stopped;
    if (tree == nullptr || !stop.stopped || stop.deepest == nullptr)
        return tree;
    // The read stopped inside the start tag that went too deep.
    qsizetype from = static_cast<qsizetype>(std::clamp<long long>(stop.at, 0, bytes.size()));
    if (from < bytes.size() && (bytes[from] == '>' || bytes[from] == '/')) {
        const qsizetype end = bytes.indexOf('>', from);
        from = end < 0 ? bytes.size() : end + 1;
    }
    bool first = true;
    for (const std::string& line : TextLinesFrom(bytes, from)) {
        if (!first)
            xmlAddChild(stop.deepest, xmlNewDocNode(tree, nullptr, reinterpret_cast<const xmlChar*>("br"), nullptr));
        first = false;
        xmlAddChild(stop.deepest, xmlNewDocText(tree, reinterpret_cast<const xmlChar*>(line.c_str())));
    }
    return tree;
}
