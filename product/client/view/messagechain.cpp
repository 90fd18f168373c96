#include "messagechain.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QStringList>
#include <QTextDocument>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include "buscodes.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "messagefunctions.h"
#include "messagereader.h"
#include "readjudge.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "utf8length.h"

using namespace common;

namespace messagechain {

namespace {

const QString Rule = QStringLiteral("<hr>");
// Marks a chain that holds a body the toolkit has not read: a comment, which
// the toolkit ignores.
const QString UntriedMark = QStringLiteral("<!--untried-->");

bool IsElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->name != nullptr
        && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::string Attribute(xmlNode* element, const char* name)
{
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

// The rules of a style sheet, each as written up to its closing brace.
std::set<std::string> Rules(const std::string& sheet)
{
    std::set<std::string> rules;
    std::size_t start = 0;
    for (std::size_t end = sheet.find('}'); start < sheet.size(); end = sheet.find('}', start)) {
        const std::string rule = Trimmed(sheet.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
        if (!rule.empty())
            rules.insert(rule);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return rules;
}

htmlDocPtr Parse(const QByteArray& bytes)
{
    return htmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                          HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                              | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT | XML_PARSE_HUGE);
}

// The rules of the style sheet that the program's own editor writes into
// every body: the same in each, so a body may keep them.
const std::set<std::string>& OwnRules()
{
    static const std::set<std::string> rules = [] {
        std::set<std::string> own;
        htmlDocPtr document = Parse(QTextDocument().toHtml().toUtf8());
        if (document == nullptr)
            return own;
        std::vector<xmlNode*> pending{xmlDocGetRootElement(document)};
        while (!pending.empty() && own.empty()) {
            xmlNode* node = pending.back();
            pending.pop_back();
            for (; node != nullptr; node = node->next) {
                if (IsElement(node, "style")) {
                    xmlChar* sheet = xmlNodeGetContent(node);
                    if (sheet != nullptr)
                        own = Rules(reinterpret_cast<const char*>(sheet));
                    xmlFree(sheet);
                } else if (node->children != nullptr) {
                    pending.push_back(node->children);
                }
            }
        }
        xmlFreeDoc(document);
        return own;
    }();
    return rules;
}

// Whether the toolkit would read the node as something that reaches past
// the body it stands in: a style sheet (other than the program's own) that
// styles everything after it, a meta element that changes how the rest is
// read, and what shows nothing (comments, scripts, titles, links).
bool ReachesBeyond(xmlNode* node)
{
    if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE || node->type == XML_DTD_NODE)
        return true;
    if (node->type != XML_ELEMENT_NODE)
        return false;
    if (IsElement(node, "style")) {
        xmlChar* sheet = xmlNodeGetContent(node);
        const std::set<std::string> rules = Rules(sheet != nullptr ? reinterpret_cast<const char*>(sheet) : "");
        xmlFree(sheet);
        for (const std::string& rule : rules) {
            if (OwnRules().count(rule) == 0)
                return true;
        }
        return false;
    }
    if (IsElement(node, "meta"))
        return Attribute(node, "name") != "qrichtext";
    return IsElement(node, "script") || IsElement(node, "title") || IsElement(node, "link")
        || IsElement(node, "base") || IsElement(node, "object") || IsElement(node, "embed");
}

void RemoveWhatReachesBeyond(xmlNode* root)
{
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        for (xmlNode* child = node->children; child != nullptr;) {
            xmlNode* next = child->next;
            if (ReachesBeyond(child)) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            } else if (child->children != nullptr && !IsElement(child, "style")) {
                pending.push_back(child);
            }
            child = next;
        }
    }
}

void Write(xmlOutputBufferPtr output, xmlDocPtr document, xmlNode* first)
{
    for (xmlNode* node = first; node != nullptr; node = node->next)
        htmlNodeDumpFormatOutput(output, document, node, nullptr, 0);
}

// A body of the chain bounded and closed on its own: bounded as every
// received body, then written out again from its parse, so that whatever it
// leaves open (a comment, a quote, an element, a table, a style sheet, a
// script) ends with it, and without what would restyle or hide the blocks
// after it. The body's own look (its style attribute) stays with its content.
//
// A body that the pre-scan cannot vouch for is rebuilt by the parser alone,
// whose cost grows with its bytes: the toolkit does not read it here, on the
// window thread, and the chain that holds it is tried aside before a pane
// reads it (`untried`).
QString ClosedBody(const QString& body, long long maxBytes, bool& untried)
{
    QString bounded;
    if (body.trimmed().isEmpty() || HtmlPrescan::isOrdinary(body)) {
        bounded = HtmlBounds::apply(body, maxBytes);
    } else {
        untried = true;
        const qsizetype kept = utf8length::UnitsWithin(body, maxBytes);
        bool whole = true;
        bounded = HtmlBounds::rebuild(body.first(kept), whole);
        if (!whole || kept < body.size())
            bounded += QStringLiteral("<p><i>") + HtmlBounds::partialBodyLine().toHtmlEscaped()
                + QStringLiteral("</i></p>");
    }
    if (bounded.trimmed().isEmpty())
        return QString();
    bounded.replace(QChar(0), QChar::ReplacementCharacter);
    htmlDocPtr document = Parse(bounded.toUtf8());
    if (document == nullptr)
        return bounded.toHtmlEscaped();
    xmlNode* root = xmlDocGetRootElement(document);
    if (root == nullptr) {
        xmlFreeDoc(document);
        return QString();
    }
    RemoveWhatReachesBeyond(reinterpret_cast<xmlNode*>(document));
    xmlOutputBufferPtr output = xmlAllocOutputBuffer(nullptr);
    if (output == nullptr) {
        xmlFreeDoc(document);
        return bounded.toHtmlEscaped();
    }
    if (!IsElement(root, "html")) {
        Write(output, document, root);
    } else {
        for (xmlNode* part = root->children; part != nullptr; part = part->next) {
            if (IsElement(part, "head")) {
                Write(output, document, part->children);
            } else if (IsElement(part, "body")) {
                const std::string style = Attribute(part, "style");
                xmlNode* division = nullptr;
                if (!style.empty()) {
                    division = xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>("div"), nullptr);
                    xmlSetProp(division, reinterpret_cast<const xmlChar*>("style"),
                               reinterpret_cast<const xmlChar*>(style.c_str()));
                    while (part->children != nullptr) {
                        xmlNode* child = part->children;
                        xmlUnlinkNode(child);
                        xmlAddChild(division, child);
                    }
                    xmlAddChild(part, division);
                }
                Write(output, document, part->children);
            } else {
                htmlNodeDumpFormatOutput(output, document, part, nullptr, 0);
            }
        }
    }
    const QString closed = QString::fromUtf8(reinterpret_cast<const char*>(xmlOutputBufferGetContent(output)),
                                             static_cast<qsizetype>(xmlOutputBufferGetSize(output)));
    xmlOutputBufferClose(output);
    xmlFreeDoc(document);
    return closed;
}

// The block of a message in the chain: its header and its closed body, the
// body cut (with the closing line) where it passes `maxBytes`.
QString Block(const kvis::data::Message& message, long long maxBytes, bool& untried)
{
    kvis::data::Message closed = message;
    closed.set_message_body(ClosedBody(QString::fromUtf8(message.message_body().data(),
                                                         static_cast<qsizetype>(message.message_body().size())),
                                       maxBytes, untried)
                                .toStdString());
    return FormatMessageReplyContent(closed);
}

// The blocks of a chain as they are read: appended one by one, within the
// bytes a pane shows at most. A block that reaches them is cut there (by the
// bounds, with their closing line), and no block is read after it, so that a
// long chain of large messages costs no more than what the pane shows.
class BoundedChain
{
public:
    bool full() const { return m_used >= HtmlBounds::MAX_BYTES; }
    // The chain, marked when a body in it has not been read by the toolkit.
    QString text() const { return m_untried ? UntriedMark + m_text : m_text; }

    void append(const kvis::data::Message& message)
    {
        // The body's share: what is left after the header and the rule.
        const long long left = HtmlBounds::MAX_BYTES - m_used - HeaderAllowance;
        const bool cut = static_cast<long long>(message.message_body().size()) > left;
        const QString block = Block(message, cut ? std::max(0LL, left) : HtmlBounds::MAX_BYTES, m_untried);
        if (!m_text.isEmpty()) {
            m_text += Rule;
            m_used += Rule.size();
        }
        m_text += block;
        m_used = cut ? HtmlBounds::MAX_BYTES : m_used + utf8length::Of(block);
    }

    // Says that blocks were left unread.
    void close()
    {
        m_text += Rule + QStringLiteral("<p><i>") + HtmlBounds::partialBodyLine().toHtmlEscaped()
            + QStringLiteral("</i></p>");
    }

private:
    // Room kept for a block's header (names, dates, subject) and the rule.
    static constexpr long long HeaderAllowance = 4096;

    QString m_text;
    long long m_used = 0;
    bool m_untried = false;
};

} // namespace

bool HoldsUntriedBody(const QString& chain)
{
    return chain.contains(UntriedMark);
}

QString HeaderLines(const QString& chain)
{
    // The header as FormatMessageReplyContent writes it: "<b>Label</b>: "
    // and the escaped value, each line ended by "<br>", the recipients last.
    const QString bold = QStringLiteral("<b>");
    const QString labelEnd = QStringLiteral("</b>: ");
    const QString lineEnd = QStringLiteral("<br>");
    qsizetype at = chain.startsWith(UntriedMark) ? UntriedMark.size() : 0;
    QStringList lines;
    while (chain.mid(at, bold.size()) == bold) {
        const qsizetype labelAt = chain.indexOf(labelEnd, at);
        const qsizetype end = chain.indexOf(lineEnd, at);
        if (labelAt < 0 || end < 0 || labelAt > end)
            break;
        const QString label = chain.mid(at + bold.size(), labelAt - at - bold.size());
        QString value = chain.mid(labelAt + labelEnd.size(), end - labelAt - labelEnd.size());
        value.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        lines << label + QStringLiteral(": ") + value;
        at = end + lineEnd.size();
        // The copies come after the recipients, when there are any; the
        // body follows.
        if (label == QStringLiteral("Cc")
            || (label == QStringLiteral("To") && chain.mid(at, 9) != QStringLiteral("<b>Cc</b>")))
            break;
    }
    return lines.join(QLatin1Char('\n'));
}

bool CanDisplayMessage(const kvis::data::Message& message, bool copy, bool text, bool pdf,
                       bool print)
{
    const MessageReader reader(message);
    if (!reader.permission(MessageProxy::PermissionViewMessageContents))
        return false;
    if (copy && !reader.permission(MessageProxy::PermissionCopyMessageContentsToClipboard))
        return false;
    if (text && !reader.permission(MessageProxy::PermissionExportMessageContentsToTextFile))
        return false;
    if (pdf && !reader.permission(MessageProxy::PermissionExportMessageContentsToPdfFile))
        return false;
    if (print)
        return reader.permission(MessageProxy::PermissionPrintMessageContents);
    return true;
}

QPair<QString, QString> GetMessageChain(const kvis::data::Message& message, bool copy, bool text,
                                        bool pdf, bool print)
{
    BoundedChain own;
    if (CanDisplayMessage(message, copy, text, pdf, print))
        own.append(message);

    // The parent chain is shown alone in the message editor: it has the
    // pane's bytes to itself; after the message's own block, the pane cuts
    // what passes them.
    BoundedChain parents;
    kvis::data::SelectMessageRequest request;
    request.set_message_chain_id(message.message_parent_id());
    kvis::data::SelectMessageReply reply;
    // A refused read is no chain without ancestors, but shows none either.
    if (reads::ReadOffBus(op::SELECT_MESSAGE, tag::DEFAULT, request.SerializeAsString(), reply)
        == reads::Outcome::Read) {
        for (const kvis::data::Message& ancestor : reply.message()) {
            if (!CanDisplayMessage(ancestor, copy, text, pdf, print))
                continue;
            if (parents.full()) {
                parents.close();
                break;
            }
            parents.append(ancestor);
        }
    }

    QString chain = own.text();
    if (chain.isEmpty()) {
        chain = parents.text();
    } else if (!parents.text().isEmpty()) {
        chain.reserve(chain.size() + Rule.size() + parents.text().size());
        chain += Rule;
        chain += parents.text();
    }
    return qMakePair(chain, parents.text());
}

} // namespace messagechain
