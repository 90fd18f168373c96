#include "savedhtmlsize.h"

#include <atomic>

#include <QFont>
#include <QMap>
#include <QSequentialIterable>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVariant>

#include "utf8length.h"

namespace {

// One UTF-16 unit written out: three bytes of UTF-8 at most, or an entity
// such as "&nbsp;" or "&quot;", or "<br />" for a line separator.
constexpr long long UnitMost = 8;
// The tags and the fixed part of the style a format writes, besides its
// properties.
constexpr long long FormatMarkupMost = 1024;
// One property written as a style declaration or an attribute.
constexpr long long PropertyMost = 128;
// The document's head and body tags, besides the default font.
constexpr long long HeadMost = 4096;

std::atomic<long long> Exports{0};

long long StringMost(const QString& text)
{
    return UnitMost * text.size() + PropertyMost;
}

// The longest markup `format` can write: its strings (font families,
// links, anchor names, picture names) in full, every other property as one
// declaration.
long long FormatMost(const QTextFormat& format)
{
    long long bytes = FormatMarkupMost;
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QVariant& value = it.value();
        const int type = value.typeId();
        if (type == QMetaType::QString) {
            bytes += StringMost(value.toString());
        } else if (type == QMetaType::QStringList) {
            bytes += PropertyMost;
            for (const QString& item : value.toStringList())
                bytes += StringMost(item);
        } else if (value.canView<QSequentialIterable>()) {
            // Column widths and the like: one declaration each.
            bytes += PropertyMost;
            for (const QVariant& item : value.value<QSequentialIterable>())
                bytes += item.typeId() == QMetaType::QString ? StringMost(item.toString()) : PropertyMost;
        } else {
            bytes += PropertyMost;
        }
    }
    return bytes;
}

long long FramesMost(const QTextFrame& frame)
{
    long long bytes = 0;
    for (const QTextFrame* child : frame.childFrames()) {
        bytes += FormatMost(child->frameFormat()) + FramesMost(*child);
        const auto* table = qobject_cast<const QTextTable*>(child);
        if (table == nullptr)
            continue;
        for (int row = 0; row < table->rows(); ++row) {
            bytes += FormatMarkupMost;
            for (int column = 0; column < table->columns(); ++column)
                bytes += FormatMost(table->cellAt(row, column).format());
        }
    }
    return bytes;
}

} // namespace

long long SavedHtmlSize::least(const QTextDocument& document)
{
    // Each character is written as itself or as an entity or tag that is
    // longer; each block that holds any in a paragraph or item tag with its
    // margins (" margin-top:0px; margin-bottom:0px; ..." alone is longer
    // than BLOCK_LEAST), which an empty one may do without (the last of a
    // frame).
    long long bytes = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!text.isEmpty())
            bytes += utf8length::Of(text) + SavedHtmlSize::BLOCK_LEAST;
    }
    return bytes;
}

long long SavedHtmlSize::most(const QTextDocument& document)
{
    long long bytes = HeadMost + StringMost(document.defaultFont().family())
                      + FormatMost(document.rootFrame()->frameFormat()) + FramesMost(*document.rootFrame());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bytes += FormatMost(block.blockFormat()) + FormatMost(block.charFormat()) + UnitMost;
        if (const QTextList* list = block.textList())
            bytes += FormatMost(list->format());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const long long formatBytes = FormatMost(format);
            // Each picture of a run is written with all of its format.
            bytes += format.isImageFormat() ? fragment.length() * formatBytes
                                            : formatBytes + UnitMost * fragment.length();
        }
    }
    return bytes;
}

long long SavedHtmlSize::exact(const QTextDocument& document)
{
    ++Exports;
    return utf8length::Of(document.toHtml());
}

bool SavedHtmlSize::within(const QTextDocument& document, long long limit)
{
    if (least(document) > limit)
        return false;
    if (most(document) <= limit)
        return true;
    return exact(document) <= limit;
}

long long SavedHtmlSize::exportsMade()
{
    return Exports.load();
}
