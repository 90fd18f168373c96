#ifndef QUILLON_RICHTEXT_HTMLBOUNDS_H
#define QUILLON_RICHTEXT_HTMLBOUNDS_H

#include <functional>
#include <string>

#include <QString>

#include "richtextbudgets.h"

class QTextDocument;

// Bounds HTML received from the server or another user before the toolkit
// lays it out, so that no body, whatever its shape, holds the window for long.
// A body as the program's own editor writes it, within every budget, is
// proved so by one linear pre-scan (HtmlPrescan) and returned unchanged. Any
// other is rebuilt: the elements, attributes and style properties that the
// toolkit's rich text supports are kept, each value clamped where layout stays
// cheap (CssBounds); tables nested too deep or beyond the layout budget and
// elements nested too deep become their text; long lists are split (their
// later items numbered as text); a paragraph of many format runs is written
// as several, and past a body's budget of runs the elements that only
// format their text give way to it; style sheets, links and tables' grids are
// counted within their budgets; every such body is written out as libxml2
// read it, so that the toolkit lays out
// what was bounded and counted, never markup that it reads otherwise. Then the
// toolkit's own reading is bounded (LayoutBounds): long blocks are split
// (except for an editor), sizes clamped, and the laid-out height kept within
// its budget. A body larger than the editors would write, or taller than the
// budget, is shown in part, with a line at its end that says so.
class HtmlBounds : public RichTextBudgets
{
public:
    // maxBytes: where a body is cut; a pane that shows several bodies
    // together (a chain) may allow more than one body's limit.
    static QString apply(const QString& html, long long maxBytes = MAX_BYTES);
    // For an editor, where what is shown is what is saved: the same bounds
    // except that no block is split, which would put paragraph breaks into
    // the user's text (a long run without a blank still wraps anywhere).
    // `whole` is false when the body is shown in part: saved, it would
    // replace the body with its beginning and the closing line; or when its
    // lists were split (see keepsStructure), or elements of it, or all of
    // it, became their text.
    static QString applyForEditing(const QString& html, bool& whole);

    // The same bounds for a pane, with the toolkit reading a body once:
    // `read` has the pane read the HTML it is given into `document`, its own
    // document, where the bounds then judge and bound what it read (the
    // string roads above read it once more, in a probe, to judge it). With
    // `editing`, as applyForEditing. True when the body is shown whole.
    // What the pre-scan said of a body, for a caller that asked it already:
    // a mebibyte's scan is not made twice for one showing.
    enum class Prescan
    {
        NotAsked,
        NotOrdinary,
        Ordinary,
        OrdinaryBeyondLatin1
    };
    static bool load(const QString& html, QTextDocument& document, const std::function<void(const QString&)>& read,
                     bool editing, Prescan prescan = Prescan::NotAsked);

    // The parser's half of the bounds alone: the HTML the toolkit is given
    // to read of a body the pre-scan does not pass, before its reading is
    // judged. `whole` is false when the body is cut.
    static QString rebuild(const QString& html, bool& whole);

    // For checks: whether the pre-scan's verdict and the full bounds agree,
    // that is, the toolkit reads a body the pre-scan passes as it reads
    // what the full bounds make of it.
    static bool cheapPathAgrees(const QString& html);

    // After `load`: false when the bounds wrote the body's structure
    // otherwise than it was (a long list as several lists whose later items
    // show their numbers as text), so that a save would not keep it. An
    // editor opens such a body for reading, with
    // restructuredNotEditableText() as the reason.
    static bool keepsStructure(const QTextDocument& document);
    // After `load`: true when the body was shown in part only in that its
    // part nested deepest came as its text (nestedTooDeepLine()); an
    // editor then says nestedTooDeepNotEditableText().
    static bool nestedTooDeep(const QTextDocument& document);
    static QString nestedTooDeepNotEditableText();
    static QString restructuredNotEditableText();
    // After `load`: false when the bounds broke clusters of the body's text
    // (TextClusters), writing characters of their own between its
    // characters, which a save would keep in the text. An editor opens
    // such a body for reading, with clustersBrokenNotEditableText() as the
    // reason.
    static bool keepsClusters(const QTextDocument& document);
    static QString clustersBrokenNotEditableText();

    // The line at the end of a body shown in part.
    static QString partialBodyLine();
    // The line at the end of a body nested deeper than it is read, whose
    // part nested deepest is shown as its text.
    static QString nestedTooDeepLine();
    // Ends `document` with the partial body's line in a paragraph of its
    // own, in italics.
    static void appendPartialBodyLine(QTextDocument& document);
    // Ends `document` with `line` as the closing line is written: a paragraph
    // of its own, in italics.
    static void appendClosingLine(QTextDocument& document, const QString& line);
    // What an editor's window says of a body shown in part.
    static QString partialBodyNotEditableText();
};

#endif
