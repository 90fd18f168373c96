#include "messagechain.h"

#include <set>
#include <string>
#include <vector>

#include <QTextDocument>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include "buscodes.h"
#include "htmlbounds.h"
#include "messagefunctions.h"
#include "messagereader.h"
#include "readjudge.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

using namespace common;

namespace messagechain {

namespace {

const QString Rule = QStringLiteral("<hr>");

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
QString ClosedBody(const QString& body)
{
    QString bounded = HtmlBounds::apply(body);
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

// The block of a message in the chain: its header and its closed body.
QString Block(const kvis::data::Message& message)
{
    kvis::data::Message closed = message;
    closed.set_message_body(ClosedBody(QString::fromUtf8(message.message_body().data(),
                                                         static_cast<qsizetype>(message.message_body().size())))
                                .toStdString());
    return FormatMessageReplyContent(closed);
}

} // namespace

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
    QString chain;
    if (CanDisplayMessage(message, copy, text, pdf, print))
        chain = Block(message);

    QString parentChain;
    kvis::data::SelectMessageRequest request;
    request.set_message_chain_id(message.message_parent_id());
    kvis::data::SelectMessageReply reply;
    // A refused read is no chain without ancestors, but shows none either.
    if (reads::ReadOffBus(op::SELECT_MESSAGE, tag::DEFAULT, request.SerializeAsString(), reply)
        == reads::Outcome::Read) {
        for (const kvis::data::Message& ancestor : reply.message()) {
            if (!CanDisplayMessage(ancestor, copy, text, pdf, print))
                continue;
            const QString block = Block(ancestor);
            parentChain = parentChain.isEmpty() ? block : parentChain + Rule + block;
        }
    }

    if (chain.isEmpty())
        chain = parentChain;
    else if (!parentChain.isEmpty())
        chain += Rule + parentChain;
    return qMakePair(chain, parentChain);
}

} // namespace messagechain
