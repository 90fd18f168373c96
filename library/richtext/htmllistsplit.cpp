#include "htmllistsplit.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "richtextbudgets.h"
#include "htmltree.h"

using htmltree::IsElement;
using htmltree::IsList;
using htmltree::ListItems;
using htmltree::Next;

namespace {

const QLatin1String NoMarkerPrefix("quillon-no-marker");

// The user state the split gives each item of a list's later parts: its
// number among the list's items, above the states a highlighter sets.
constexpr int ContinuedItemState = 0x40000000;

// Appends a declaration to the element's style.
void AddStyle(xmlNode* element, const std::string& declaration)
{
    xmlChar* style = xmlGetProp(element, reinterpret_cast<const xmlChar*>("style"));
    std::string value = style != nullptr ? reinterpret_cast<const char*>(style) : "";
    xmlFree(style);
    if (!value.empty() && value.back() != ';')
        value += ';';
    value += declaration;
    xmlSetProp(element, reinterpret_cast<const xmlChar*>("style"), reinterpret_cast<const xmlChar*>(value.c_str()));
}

// The marker the toolkit draws for an item of a numbered list at `number`,
// as it writes it: decimal, letters (a … z, aa …) or Roman numerals up to
// 4999, between the list's prefix and suffix. Empty for other styles.
QString ItemMarker(const QTextListFormat& format, long long number, Qt::LayoutDirection direction)
{
    QString text;
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        text = QString::number(number);
        break;
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        const char16_t first = format.style() == QTextListFormat::ListUpperAlpha ? u'A' : u'a';
        for (long long rest = number; rest > 0; rest = (rest - 1) / 26)
            text.prepend(QChar(static_cast<char16_t>(first + (rest - 1) % 26)));
        break;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        if (number >= 5000) {
            text = QStringLiteral("?");
            break;
        }
        static const std::pair<int, const char*> Numerals[] = {
            {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
            {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
        };
        long long rest = number;
        for (const auto& [value, numeral] : Numerals) {
            for (; rest >= value; rest -= value)
                text += QLatin1String(numeral);
        }
        if (format.style() == QTextListFormat::ListLowerRoman)
            text = text.toLower();
        break;
    }
    default:
        return QString();
    }
    const QString prefix = format.hasProperty(QTextFormat::ListNumberPrefix) ? format.numberPrefix() : QString();
    const QString suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return direction == Qt::RightToLeft ? suffix + text + prefix : prefix + text + suffix;
}

} // namespace

namespace htmllistsplit {

// Set on a document whose body had lists split (HtmlBounds::keepsStructure).
const char* const ListsSplitProperty = "quillonListsSplit";

QString NoMarkerWritten(QString html)
{
    static const QRegularExpression prefix(QStringLiteral("-qt-list-number-prefix:[^;\">]*quillon-no-marker[^;\">]*;"));
    return html.replace(prefix, QStringLiteral("list-style-type:none;"));
}

// Writes each list that the toolkit would not import cheaply (see
// RichTextBudgets::MAX_LIST_COST) as lists of LIST_PART_ITEMS items, one after
// another, of the same format; the items of the later parts carry their
// numbers in the list (ContinuedItemState), which NumberContinuedItems shows.
// False when no list was split.
bool SplitLongLists(xmlDoc* document)
{
    std::vector<xmlNode*> lists;
    xmlNode* const root = reinterpret_cast<xmlNode*>(document);
    for (xmlNode* node = document->children; node != nullptr; node = Next(node, root, false)) {
        if (IsElement(node, "ul") || IsElement(node, "ol"))
            lists.push_back(node);
    }
    bool changed = false;
    long long cost = 0;
    for (xmlNode* list : lists) {
        const long long items = ListItems(list);
        if (items <= RichTextBudgets::MAX_LIST_ITEMS && cost + items * items <= RichTextBudgets::MAX_LIST_COST) {
            cost += items * items;
            continue;
        }
        if (items <= RichTextBudgets::LIST_PART_ITEMS)
            continue;
        // Items in another element of the list are split with the others:
        // that element gives way to what it holds.
        for (xmlNode* child = list->children; child != nullptr;) {
            if (child->type != XML_ELEMENT_NODE || IsElement(child, "li") || IsList(child) || ListItems(child) == 0) {
                child = child->next;
                continue;
            }
            // The parser joins text moved next to text: go on after what
            // stood before.
            xmlNode* const before = child->prev;
            while (child->children != nullptr) {
                xmlNode* moved = child->children;
                xmlUnlinkNode(moved);
                xmlAddPrevSibling(child, moved);
            }
            xmlUnlinkNode(child);
            xmlFreeNode(child);
            child = before != nullptr ? before->next : list->children;
            changed = true;
        }
        xmlNode* part = list;
        long long number = 0;
        for (xmlNode* child = list->children; child != nullptr;) {
            xmlNode* next = child->next;
            if (IsElement(child, "li") && ++number > RichTextBudgets::LIST_PART_ITEMS) {
                if (number % RichTextBudgets::LIST_PART_ITEMS == 1) {
                    // Lists apart have margins between them; these go on as one.
                    xmlNode* following = xmlCopyNode(list, 2);
                    AddStyle(part, " margin-bottom:0px;");
                    AddStyle(following, " margin-top:0px;");
                    part = xmlAddNextSibling(part, following);
                }
                AddStyle(child, " -qt-user-state:" + std::to_string(ContinuedItemState + number) + ";");
            }
            if (part != list) {
                xmlUnlinkNode(child);
                xmlAddChild(part, child);
            }
            child = next;
        }
        changed = true;
    }
    return changed;
}

// The toolkit numbers the items of each list from one: the items of a split
// list's later parts, in a numbered style, get their markers as their first
// text, and their lists no marker of their own. True when any did.
// `forWriting`: the toolkit writes a list without a marker as it writes one
// with bullets; such lists get NoMarkerPrefix, which NoMarkerWritten turns
// into the style that reads back as no marker.
bool NumberContinuedItems(QTextDocument& document, bool forWriting)
{
    bool changed = false;
    std::map<QTextList*, QTextListFormat> numbered; // each list's format as read
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int state = block.userState();
        if (state <= ContinuedItemState)
            continue;
        block.setUserState(-1);
        changed = true;
        QTextList* list = block.textList();
        if (list == nullptr)
            continue;
        auto found = numbered.find(list);
        if (found == numbered.end()) {
            found = numbered.emplace(list, list->format()).first;
            QTextListFormat none = list->format();
            none.setStyle(QTextListFormat::ListStyleUndefined);
            if (forWriting)
                none.setNumberPrefix(NoMarkerPrefix);
            if (!ItemMarker(found->second, 1, Qt::LeftToRight).isEmpty())
                list->setFormat(none);
        }
        const Qt::LayoutDirection direction = block.textDirection();
        const QString marker = ItemMarker(found->second, state - ContinuedItemState, direction);
        if (marker.isEmpty())
            continue;
        // In the item's own font, but no link.
        QTextCharFormat format = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::AnchorName);
        format.clearProperty(QTextFormat::IsAnchor);
        cursor.setPosition(block.position());
        cursor.insertText(marker + QLatin1Char(' '), format);
        // The marker hangs before the item's text, where the toolkit draws
        // one, so that the text stands where it stood in the first part.
        QTextBlockFormat hanging = block.blockFormat();
        const QFontMetricsF metrics(format.font().resolve(document.defaultFont()));
        hanging.setTextIndent(hanging.textIndent() - metrics.horizontalAdvance(marker + QLatin1Char(' ')));
        // The item keeps the direction its text gave it: a marker of Latin
        // letters before right-to-left text would turn it.
        if (hanging.layoutDirection() == Qt::LayoutDirectionAuto)
            hanging.setLayoutDirection(direction);
        cursor.setBlockFormat(hanging);
    }
    return changed;
}

} // namespace htmllistsplit
