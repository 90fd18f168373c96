#include "longclusters.h"

#include <cstring>

namespace longclusters {

// Every character stays: a character past the limits goes on after a break
// of its own (TextClusters::breakBefore).
bool BreakLongClusters(xmlNode* text, TextClusters& clusters)
{
    const char* const content = reinterpret_cast<const char*>(text->content);
    if (content == nullptr)
        return false;
    QString broken;
    if (!clusters.bound(QString::fromUtf8(content, static_cast<qsizetype>(std::strlen(content))), broken))
        return false;
    xmlNodeSetContent(text, nullptr);
    xmlNodeAddContent(text, reinterpret_cast<const xmlChar*>(broken.toUtf8().constData()));
    return true;
}

} // namespace longclusters
