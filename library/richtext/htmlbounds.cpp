#include "htmlbounds.h"

#include <functional>

#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include "closinglines.h"
#include "fontcoverage.h"
#include "htmllistsplit.h"
#include "htmlprescan.h"
#include "htmlsource.h"
#include "htmltablecost.h"
#include "htmltreebounds.h"
#include "layoutbounds.h"
#include "parseonlydocument.h"
#include "shallowhtmlparse.h"
#include "treeplaintext.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

using closinglines::WithClosingLine;
using htmllistsplit::ListsSplitProperty;
using htmllistsplit::NoMarkerWritten;
using htmllistsplit::NumberContinuedItems;
using htmllistsplit::SplitLongLists;
using htmlsource::BlockBudgetEnd;
using htmlsource::CharactersWithin;
using htmlsource::WithRawTextClosed;
using htmltablecost::ToolkitKeepsTableBounds;
using htmltreebounds::BoundTree;
using treeplaintext::PlainParagraphs;
using treeplaintext::PlainText;

namespace {

// Set on a document `load` read: its part nested deepest came as its text.
const char* const NestedTooDeepProperty = "quillonNestedTooDeep";
// Set on a document whose text the bounds broke into more clusters
// (HtmlBounds::keepsClusters).
const char* const ClustersBrokenProperty = "quillonClustersBroken";

// What the parser's bounds made of a body: the HTML the toolkit is to read,
// and the parser's tree, whose text stands in for the body where the
// toolkit reads its tables beyond the bounds.
struct Rewritten
{
    QString html;
    htmlDocPtr tree = nullptr;
    bool partial = false;
    // Read no deeper than the parser reads: what lay deeper is its text.
    bool nestedTooDeep = false;
    bool picturesCut = false;
    bool listsSplit = false;
    // Elements became their text (tables past their budget, nests too
    // deep), or the whole body did, where the toolkit read its tables
    // beyond the bounds.
    bool flattened = false;
    bool clustersBroken = false;

    Rewritten() = default;
    Rewritten(const Rewritten&) = delete;
    Rewritten& operator=(const Rewritten&) = delete;
    ~Rewritten()
    {
        if (tree != nullptr)
            xmlFreeDoc(tree);
    }
};

// The parser's half of the full bounds.
void Rewrite(const QString& html, long long maxBytes, Rewritten& body, bool splitRuns)
{
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialised);

    // A body larger than the editors write is shown up to their limit.
    const qsizetype kept = CharactersWithin(html, maxBytes);
    body.partial = kept < html.size();
    const qsizetype blocksEnd = BlockBudgetEnd(QStringView(html).first(kept));
    body.partial = body.partial || blocksEnd < kept;
    QString source = WithRawTextClosed(html.first(blocksEnd));
    // The parser stops at a zero character, the toolkit does not: both must
    // see the same document (so it also reads as deep as it may, and a body
    // nested deeper is shown up to there).
    const bool zeros = source.contains(QChar(0));
    if (zeros)
        source.replace(QChar(0), QChar::ReplacementCharacter);
    QByteArray bytes = source.toUtf8();
    bool tooDeep = false;
    body.tree = ShallowHtmlParse::read(bytes,
                                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                                           | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC
                                           | HTML_PARSE_COMPACT,
                                       tooDeep);
    body.nestedTooDeep = tooDeep;
    bytes.clear();
    if (body.tree == nullptr) {
        body.html = PlainParagraphs(source);
        return;
    }
    // Markup that the parsers read in different ways (an anchor left open,
    // a repeated attribute, a stray end tag...) passes no bound unnoticed:
    // the toolkit always gets this parser's reading, written out cleanly, so
    // that what was counted and bounded is what is laid out.
    BoundTree(body.tree, body.picturesCut, body.flattened, splitRuns, body.clustersBroken);
    body.listsSplit = SplitLongLists(body.tree);
    // Written as UTF-8, as it is read back: the writer's own choice writes
    // each character beyond ASCII as a reference, shifting the rest of its
    // output at each, which grows with the square of a long text of them.
    xmlOutputBufferPtr output = xmlAllocOutputBuffer(nullptr);
    if (output == nullptr) {
        // Out of memory for the writer: the body's text, as for a body the
        // parser could not read.
        body.html = PlainParagraphs(source);
        return;
    }
    htmlDocContentDumpFormatOutput(output, body.tree, nullptr, 0);
    const char* dumped = reinterpret_cast<const char*>(xmlOutputBufferGetContent(output));
    qsizetype size = static_cast<qsizetype>(xmlOutputBufferGetSize(output));
    // Without the line break the writer ends with, which the toolkit would
    // show as a space at the end of the last paragraph.
    while (size > 0 && dumped[size - 1] == '\n')
        --size;
    body.html = QString::fromUtf8(dumped, size);
    xmlOutputBufferClose(output);
    // The toolkit reads an `html` element as left to right, and every block
    // in it with it, where without one each block takes its direction from
    // its text: the element the parser implied is not written.
    const QLatin1String implied("<html>");
    const QLatin1String impliedEnd("</html>");
    if (!source.contains(QLatin1String("<html"), Qt::CaseInsensitive) && body.html.startsWith(implied)
        && body.html.endsWith(impliedEnd))
        body.html = body.html.sliced(implied.size(), body.html.size() - implied.size() - impliedEnd.size());
}

// The toolkit's half: its own reading of the rewritten body, made by `read`
// into `document`, is the judge. Where it reads the tables beyond the
// bounds, the body becomes its text; the items of split lists get their
// numbers; then its layout bounds, on the document itself. True when the
// document was changed after its reading; `cut` when blocks were removed
// at its end.
bool Judge(Rewritten& body, QTextDocument& document, const std::function<void(const QString&)>& read,
           bool splitBlocks, bool& cut, bool forWriting)
{
    read(body.html);
    if (body.tree != nullptr && !ToolkitKeepsTableBounds(document)) {
        body.html = PlainText(body.tree);
        body.listsSplit = false;
        body.flattened = true;
        read(body.html);
    }
    document.setProperty(ListsSplitProperty, body.listsSplit);
    document.setProperty(ClustersBrokenProperty, body.clustersBroken);
    const bool numbered = body.listsSplit && NumberContinuedItems(document, forWriting);
    cut = false;
    return LayoutBounds::apply(document, cut, splitBlocks) || numbered;
}

// The full bounds, for every body the pre-scan does not prove ordinary;
// blocks are split only when `splitBlocks`.
QString Bounded(const QString& html, long long maxBytes, bool splitBlocks, bool& shownInPart,
                bool* restructured = nullptr)
{
    Rewritten body;
    Rewrite(html, maxBytes, body, splitBlocks);
    ParseOnlyDocument probe;
    probe.setUndoRedoEnabled(false);
    probe.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    bool cut = false;
    if (Judge(body, probe, [&probe](const QString& read) { probe.setHtml(read); }, splitBlocks, cut, true))
        body.html = body.listsSplit ? NoMarkerWritten(probe.toHtml()) : probe.toHtml();
    const bool cutShort = body.partial || body.picturesCut || cut;
    shownInPart = cutShort || body.nestedTooDeep;
    if (restructured != nullptr)
        *restructured = body.listsSplit || body.flattened;
    if (shownInPart)
        body.html = WithClosingLine(body.html, cutShort ? HtmlBounds::partialBodyLine() : HtmlBounds::nestedTooDeepLine());
    return body.html;
}

} // namespace

QString HtmlBounds::apply(const QString& html, long long maxBytes)
{
    if (html.trimmed().isEmpty() || (maxBytes >= MAX_BYTES && HtmlPrescan::isOrdinary(html)))
        return html;
    bool shownInPart = false;
    return Bounded(html, maxBytes, true, shownInPart);
}

QString HtmlBounds::applyForEditing(const QString& html, bool& whole)
{
    whole = true;
    if (html.trimmed().isEmpty() || HtmlPrescan::isOrdinary(html))
        return html;
    bool shownInPart = false;
    bool restructured = false;
    QString bounded = Bounded(html, MAX_BYTES, false, shownInPart, &restructured);
    whole = !shownInPart && !restructured;
    return bounded;
}

bool HtmlBounds::load(const QString& html, QTextDocument& document, const std::function<void(const QString&)>& read,
                      bool editing, Prescan prescan)
{
    bool beyondLatin1 = prescan == Prescan::OrdinaryBeyondLatin1;
    const bool ordinary = prescan == Prescan::NotAsked
        ? html.trimmed().isEmpty() || HtmlPrescan::isOrdinary(html, beyondLatin1)
        : prescan != Prescan::NotOrdinary;
    if (ordinary) {
        document.setProperty(ListsSplitProperty, false);
        document.setProperty(NestedTooDeepProperty, false);
        document.setProperty(ClustersBrokenProperty, false);
        read(html);
        if (beyondLatin1)
            FontCoverage::markUndrawn(document);
        return true;
    }
    Rewritten body;
    Rewrite(html, MAX_BYTES, body, !editing);
    // The pane's own document takes the place of the probe: what the
    // toolkit reads there is judged and bounded where it stands.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    bool cut = false;
    Judge(body, document, read, !editing, cut, false);
    const bool cutShort = body.partial || body.picturesCut || cut;
    if (cutShort)
        appendPartialBodyLine(document);
    else if (body.nestedTooDeep)
        appendClosingLine(document, nestedTooDeepLine());
    const bool shownInPart = cutShort || body.nestedTooDeep;
    document.setProperty(NestedTooDeepProperty, !cutShort && body.nestedTooDeep);
    FontCoverage::markUndrawn(document);
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return !shownInPart;
}

QString HtmlBounds::rebuild(const QString& html, bool& whole)
{
    Rewritten body;
    Rewrite(html, MAX_BYTES, body, true);
    whole = !body.partial && !body.picturesCut && !body.nestedTooDeep;
    return body.html;
}

bool HtmlBounds::cheapPathAgrees(const QString& html)
{
    if (html.trimmed().isEmpty() || !HtmlPrescan::isOrdinary(html))
        return true;
    bool shownInPart = false;
    const QString bounded = Bounded(html, MAX_BYTES, true, shownInPart);
    // The parser writes addresses with their spaces and non-ASCII
    // characters escaped: the same addresses to the toolkit.
    // Text outside any element is a block of no margins to the toolkit,
    // and a paragraph to the parser, which adds a paragraph's margins.
    const auto read = [](const QString& text) {
        ParseOnlyDocument document;
        document.setUndoRedoEnabled(false);
        document.setHtml(text);
        return QUrl::fromPercentEncoding(document.toHtml().toUtf8())
            .replace(QLatin1String(" margin-top:12px; margin-bottom:12px;"), QLatin1String(" margin-top:0px; margin-bottom:0px;"));
    };
    return !shownInPart && read(bounded) == read(html);
}

bool HtmlBounds::nestedTooDeep(const QTextDocument& document)
{
    return document.property(NestedTooDeepProperty).toBool();
}

bool HtmlBounds::keepsStructure(const QTextDocument& document)
{
    return !document.property(ListsSplitProperty).toBool();
}

bool HtmlBounds::keepsClusters(const QTextDocument& document)
{
    return !document.property(ClustersBrokenProperty).toBool();
}

QString HtmlBounds::clustersBrokenNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNotEditableClustersBroken");
}

QString HtmlBounds::restructuredNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNotEditableListsSplit");
}

QString HtmlBounds::partialBodyLine()
{
    return QCoreApplication::translate("HtmlBounds", "BodyShownInPart");
}

QString HtmlBounds::nestedTooDeepLine()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNestedTooDeep");
}

void HtmlBounds::appendPartialBodyLine(QTextDocument& document)
{
    appendClosingLine(document, partialBodyLine());
}

void HtmlBounds::appendClosingLine(QTextDocument& document, const QString& line)
{
    // As the closing line's paragraph in a body's HTML would read.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat paragraph;
    paragraph.setTopMargin(12);
    paragraph.setBottomMargin(12);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    if (!document.isEmpty())
        cursor.insertBlock(paragraph, QTextCharFormat());
    else
        cursor.setBlockFormat(paragraph);
    cursor.insertText(line, italic);
}

QString HtmlBounds::nestedTooDeepNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNestedTooDeepNotEditable");
}

QString HtmlBounds::partialBodyNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyShownInPartNotEditable");
}
