#ifndef QUILLON_RICHTEXT_HTMLTREE_H
#define QUILLON_RICHTEXT_HTMLTREE_H

#include <string>
#include <vector>

#include <libxml/tree.h>


// The parser's tree as the bounds walk and read it: elements by name, the
// blocks and lines the toolkit makes of them, a walk in document order and
// the text of a subtree.
namespace htmltree {

bool IsSpace(char c);
bool IsElement(const xmlNode* node, const char* name);
// Elements after whose end the text goes on a line of its own.
bool EndsLine(const xmlNode* node);
xmlNode* Next(xmlNode* node, const xmlNode* root, bool skipChildren, std::vector<xmlNode*>* left = nullptr);
std::vector<std::string> TextLines(xmlNode* root);
xmlNode* Flatten(xmlDoc* document, xmlNode* node);
bool InTableBox(const xmlNode* node);
bool StartsBlock(const xmlNode* node);
long long Characters(const xmlChar* text);
bool IsList(const xmlNode* node);
long long ListItems(xmlNode* list);
void CutFrom(xmlNode* node);

} // namespace htmltree

#endif
