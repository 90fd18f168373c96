#include "shallowhtmlparse.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include "richtextbudgets.h"

namespace {

// The tree builder's own start, then the stop once too deep.
void StartWithinDepth(void* context, const xmlChar* name, const xmlChar** attributes)
{
    auto* parser = static_cast<htmlParserCtxtPtr>(context);
    xmlSAX2StartElement(context, name, attributes);
    if (parser->nameNr > RichTextBudgets::MAX_PARSED_DEPTH) {
        *static_cast<bool*>(parser->_private) = true;
        xmlStopParser(parser);
    }
}

} // namespace

htmlDocPtr ShallowHtmlParse::read(const QByteArray& bytes, int options, bool& stopped)
{
    stopped = false;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (context == nullptr)
        return nullptr;
    // The handlers are the context's own copy.
    context->sax->startElement = StartWithinDepth;
    context->_private = &stopped;
    // Past any depth limit of the parser's own, which would end the read
    // without a word.
    htmlDocPtr tree = htmlCtxtReadMemory(context, bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                         options | XML_PARSE_HUGE);
    htmlFreeParserCtxt(context);
    return tree;
}
