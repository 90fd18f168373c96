/*
 * Clamps a parsed QTextDocument's character, block and list formats, splits blocks that are too
 * long or have too many fragments, and cuts the document where its estimated height passes the
 * budget. Bound first walks the blocks and their fragments, only recording clamped formats, split
 * positions and a cut position, then applies them all in one edit block, so the walk never changes
 * what it iterates. apply does all of it, splitLongBlocks only the splitting, and holdsLongBlocks
 * just tests for blocks to split.
 */
#include "layoutbounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include "cssbounds.h"
#include "richtextbudgets.h"

namespace {

// The CSS ratio of 96 pixels to 72 points: 12 pt is 16 px.
constexpr double PixelsPerPoint = 4.0 / 3.0;
// Bounds on values kept as percentages: 400 is four times the normal.
constexpr double MaxLetterSpacingPercent = 400;
constexpr double MaxLineHeightPercent = 400;

double DefaultFontPixels(const QTextDocument& document)
{
    // A font given in points has no positive pixel size, so its points are converted: 9 pt gives
    // 12 px.
    const QFont font = document.defaultFont();
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * PixelsPerPoint;
}

double FontPixels(const QTextCharFormat& format, double defaultPixels)
{
    // Pixel size wins over point size, which wins over a size adjustment of 1.2 per step, clamped
    // to -2..4: +2 on a 16 px default gives about 23 px.
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return format.intProperty(QTextFormat::FontPixelSize);
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.doubleProperty(QTextFormat::FontPointSize) * PixelsPerPoint;
    if (format.hasProperty(QTextFormat::FontSizeAdjustment))
        return defaultPixels * std::pow(1.2, std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment), -2, 4));
    return defaultPixels;
}

// The character format clamped; false when it was within the bounds.
bool BoundCharFormat(QTextCharFormat& format)
{
    bool changed = false;
    // Sizes are compared by magnitude and set to the positive bound; point sizes are compared in
    // pixels and stored back in points.
    if (format.hasProperty(QTextFormat::FontPixelSize)
        && std::abs(format.intProperty(QTextFormat::FontPixelSize)) > CssBounds::MAX_FONT_SIZE) {
        format.setProperty(QTextFormat::FontPixelSize, static_cast<int>(CssBounds::MAX_FONT_SIZE));
        changed = true;
    }
    if (format.hasProperty(QTextFormat::FontPointSize)
        && std::abs(format.doubleProperty(QTextFormat::FontPointSize)) * PixelsPerPoint > CssBounds::MAX_FONT_SIZE) {
        format.setFontPointSize(CssBounds::MAX_FONT_SIZE / PixelsPerPoint);
        changed = true;
    }
    if (format.hasProperty(QTextFormat::FontLetterSpacing)) {
        // Absolute spacing is in pixels, percentage spacing in percent; copysign keeps the sign,
        // so -900 percent becomes -400.
        const bool absolute = format.fontLetterSpacingType() == QFont::AbsoluteSpacing;
        const double bound = absolute ? CssBounds::MAX_SPACING : MaxLetterSpacingPercent;
        if (std::abs(format.fontLetterSpacing()) > bound) {
            format.setFontLetterSpacing(std::copysign(bound, format.fontLetterSpacing()));
            changed = true;
        }
    }
    if (format.hasProperty(QTextFormat::FontWordSpacing)
        && std::abs(format.fontWordSpacing()) > CssBounds::MAX_SPACING) {
        format.setFontWordSpacing(std::copysign(CssBounds::MAX_SPACING, format.fontWordSpacing()));
        changed = true;
    }
    if (format.isImageFormat()) {
        // toImageFormat returns a copy, so the clamped sizes reach the caller only through the
        // assignment below.
        QTextImageFormat image = format.toImageFormat();
        if (std::abs(image.width()) > RichTextBudgets::MAX_PIXELS) {
            image.setWidth(RichTextBudgets::MAX_PIXELS);
            changed = true;
        }
        if (std::abs(image.height()) > RichTextBudgets::MAX_PIXELS) {
            image.setHeight(RichTextBudgets::MAX_PIXELS);
            changed = true;
        }
        format = image;
    }
    return changed;
}

// The block format clamped; false when it was within the bounds.
bool BoundBlockFormat(QTextBlockFormat& format, double indentWidth)
{
    bool changed = false;
    const double total = std::abs(format.leftMargin()) + std::abs(format.rightMargin()) + std::abs(format.textIndent())
        + std::abs(format.indent()) * indentWidth;
    if (total > RichTextBudgets::MAX_INDENT) {
        // All four parts shrink by one factor so their sum meets MAX_INDENT: at twice the budget
        // each one halves, with whole indent levels rounded down.
        const double share = RichTextBudgets::MAX_INDENT / total;
        format.setLeftMargin(format.leftMargin() * share);
        format.setRightMargin(format.rightMargin() * share);
        format.setTextIndent(format.textIndent() * share);
        format.setIndent(static_cast<int>(std::floor(format.indent() * share)));
        changed = true;
    }
    if (std::abs(format.topMargin()) > CssBounds::MAX_MARGIN) {
        format.setTopMargin(std::copysign(CssBounds::MAX_MARGIN, format.topMargin()));
        changed = true;
    }
    if (std::abs(format.bottomMargin()) > CssBounds::MAX_MARGIN) {
        format.setBottomMargin(std::copysign(CssBounds::MAX_MARGIN, format.bottomMargin()));
        changed = true;
    }
    if (format.hasProperty(QTextFormat::LineHeight)) {
        // Proportional heights are in percent, the other kinds in pixels; the line height type is
        // kept.
        const bool proportional = format.lineHeightType() == QTextBlockFormat::ProportionalHeight;
        const double bound = proportional ? MaxLineHeightPercent : CssBounds::MAX_LINE_HEIGHT;
        if (std::abs(format.lineHeight()) > bound) {
            format.setLineHeight(bound, format.lineHeightType());
            changed = true;
        }
    }
    return changed;
}

// The same sum as BoundBlockFormat's, capped, for the width the text keeps in the height estimate.
double Indent(const QTextBlockFormat& format, double indentWidth)
{
    return std::min(RichTextBudgets::MAX_INDENT, std::abs(format.leftMargin()) + std::abs(format.rightMargin())
                                                + std::abs(format.textIndent()) + std::abs(format.indent()) * indentWidth);
}

// A character format to set over length characters from position, applied after the walk.
struct Edit
{
    int position;
    int length;
    QTextCharFormat format;
};

// Where a block that has grown too long is split: at the last line break
// opportunity in the second half of the allowed length, else at the length.
int SplitPoint(QTextBoundaryFinder& finder, const QString& text, int start)
{
    // Offsets are within the block's text; a break at or before half the limit would leave too
    // short a piece, so the limit is taken, moving back one rather than split a surrogate pair.
    const int limit = start + RichTextBudgets::MAX_BLOCK_CHARACTERS;
    finder.setPosition(limit);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    int at = static_cast<int>(finder.position());
    if (at <= start + RichTextBudgets::MAX_BLOCK_CHARACTERS / 2)
        at = limit;
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate())
        --at;
    return at;
}

// The position just before the outermost table around the block, or the
// block's own position.
int CutPosition(const QTextBlock& block)
{
    // Each step moves to the character before a table's start to find any table around it, so the
    // cut never leaves half a table.
    QTextCursor cursor(block);
    int position = block.position();
    for (QTextTable* table = cursor.currentTable(); table != nullptr; table = cursor.currentTable()) {
        position = table->firstPosition() - 1;
        cursor.setPosition(std::max(0, position - 1));
        if (position <= 0)
            break;
    }
    return std::max(0, position);
}

// The estimated height of a block of lines of the given height, with the
// block's own line height, of whatever kind.
double WithLineHeight(const QTextBlockFormat& format, double height, double line)
{
    if (!format.hasProperty(QTextFormat::LineHeight))
        return height;
    const double lines = std::max(1.0, std::round(height / line));
    const double value = std::abs(format.lineHeight());
    // Over 100 percent scales the block (150 of 40 px gives 60); fixed and minimum make each line
    // at least value tall (3 lines of 20 px at 30 give 90); line distance adds value per line (3
    // lines of 20 px at 5 give 75).
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        return value > 100 ? height * value / 100 : height;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight:
        return lines * std::max(value, line);
    case QTextBlockFormat::LineDistanceHeight:
        return lines * (line + value);
    default:
        return height;
    }
}

} // namespace

namespace {

// splitOnly records only splits, leaving formats and height alone; split allows splitting at all.
bool Bound(QTextDocument& document, bool& cut, bool splitOnly, bool split)
{
    cut = false;
    const double defaultPixels = DefaultFontPixels(document);
    const double indentWidth = document.indentWidth();
    std::vector<Edit> charEdits;
    std::vector<std::pair<int, QTextBlockFormat>> blockEdits;
    std::vector<int> splits;
    int cutAt = -1;
    double height = 0;
    std::vector<QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A list indents its items by its own level.
        QTextList* list = block.textList();
        // Many blocks share one list, so each list past MAX_INDENT_LEVEL is recorded once.
        const int listIndent = list != nullptr ? list->format().indent() : 0;
        if (!splitOnly && list != nullptr && std::abs(listIndent) > CssBounds::MAX_INDENT_LEVEL
            && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
        QTextBlockFormat blockFormat = block.blockFormat();
        if (!splitOnly && BoundBlockFormat(blockFormat, indentWidth))
            blockEdits.emplace_back(block.position(), blockFormat);
        double font = 0;
        double width = 0;
        double pictures = 0;
        int runs = 0;
        // start is where the current piece of the block begins and moves to each split; blockStart
        // stays at the block.
        int start = block.position();
        const int blockStart = block.position();
        const bool long_ = split && block.length() > RichTextBudgets::MAX_BLOCK_CHARACTERS;
        QString text;
        QTextBoundaryFinder finder;
        if (long_) {
            text = block.text();
            finder = QTextBoundaryFinder(QTextBoundaryFinder::Line, text);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            if (!splitOnly && BoundCharFormat(format))
                charEdits.push_back({fragment.position(), fragment.length(), format});
            // A picture adds its width to the line and its height to the block, apart from the
            // text lines.
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                width += std::max(0.0, image.width());
                pictures += std::max(0.0, image.height());
            } else {
                const double pixels = FontPixels(format, defaultPixels);
                font = std::max(font, pixels);
                width += RichTextBudgets::estimatedTextWidth(fragment.length(), pixels);
            }
            // Past MAX_BLOCK_RUNS fragments a new piece starts before this fragment, which is its
            // first run; no split goes at a piece's own start.
            if (++runs > RichTextBudgets::MAX_BLOCK_RUNS && split && fragment.position() > start) {
                splits.push_back(fragment.position());
                start = fragment.position();
                runs = 1;
            }
            // One fragment can pass the limit several times, so splits repeat; SplitPoint takes
            // and returns offsets within the block.
            while (long_ && fragment.position() + fragment.length() - start > RichTextBudgets::MAX_BLOCK_CHARACTERS) {
                const int at = blockStart + SplitPoint(finder, text, start - blockStart);
                splits.push_back(at);
                start = at;
                runs = 1;
            }
        }
        const double indent = Indent(blockFormat, indentWidth)
            + std::min(std::abs(listIndent), static_cast<int>(CssBounds::MAX_INDENT_LEVEL)) * indentWidth;
        // A line is taken as 1.25 times the block's largest font, never less than the default.
        const double blockHeight = WithLineHeight(
            blockFormat, RichTextBudgets::estimatedBlockHeight(std::max(font, defaultPixels), width, indent),
            1.25 * std::max(font, defaultPixels));
        height += blockHeight + pictures + std::abs(blockFormat.topMargin()) + std::abs(blockFormat.bottomMargin());
        // The first block past MAX_HEIGHT goes with everything after it, from before its outermost
        // table; later blocks are not measured.
        if (!splitOnly && height > RichTextBudgets::MAX_HEIGHT) {
            cutAt = CutPosition(block);
            break;
        }
    }
    // Nothing to change: the document stays as it was.
    if (charEdits.empty() && blockEdits.empty() && splits.empty() && lists.empty() && cutAt < 0)
        return false;
    QTextCursor cursor(&document);
    // All the changes form one undo step.
    cursor.beginEditBlock();
    for (QTextList* list : lists) {
        QTextListFormat format = list->format();
        format.setIndent(static_cast<int>(CssBounds::MAX_INDENT_LEVEL));
        list->setFormat(format);
    }
    // Edits are in document order, so the first at or past the cut ends the loop; format changes
    // move no positions.
    for (const auto& [position, format] : blockEdits) {
        if (cutAt >= 0 && position >= cutAt)
            break;
        cursor.setPosition(position);
        cursor.setBlockFormat(format);
    }
    for (const Edit& edit : charEdits) {
        if (cutAt >= 0 && edit.position >= cutAt)
            break;
        cursor.setPosition(edit.position);
        cursor.setPosition(edit.position + edit.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(edit.format);
    }
    if (cutAt >= 0) {
        cursor.setPosition(cutAt);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cut = true;
    }
    // From the last split back, so each inserted block leaves the earlier positions still to come
    // in place; splits past the cut are skipped.
    for (auto at = splits.rbegin(); at != splits.rend(); ++at) {
        if (cutAt >= 0 && *at >= cutAt)
            continue;
        cursor.setPosition(*at);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    return true;
}

} // namespace

bool LayoutBounds::apply(QTextDocument& document, bool& cut, bool splitBlocks)
{
    return Bound(document, cut, false, splitBlocks);
}

bool LayoutBounds::holdsLongBlocks(const QTextDocument& document)
{
    // The same limits as Bound's walk, stopping at the first block past either.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > RichTextBudgets::MAX_BLOCK_CHARACTERS)
            return true;
        int runs = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (++runs > RichTextBudgets::MAX_BLOCK_RUNS)
                return true;
        }
    }
    return false;
}

void LayoutBounds::splitLongBlocks(QTextDocument& document)
{
    // Splitting alone never cuts, so cut is ignored.
    bool cut = false;
    Bound(document, cut, true, true);
}
