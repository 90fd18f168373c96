#include "receivedbodyloader.h"

#include <algorithm>
#include <utility>

#include <QSizeF>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFrame>
#include <QTextTable>

#include "freedmemory.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "receivedbodypane.h"
#include "receivedplaintext.h"
#include "savedhtmlsize.h"

namespace {

// Far longer than any word or link a reader wraps by hand.
constexpr qsizetype LongestWrappedRun = 4096;

// Characters in tables past which a table's layout costs more than a
// few tens of milliseconds at each width.
constexpr int LargeTables = 64 * 1024;

// More characters than a screen of the largest size shows at once, in the
// smallest type one reads: such a body needs the scroll bar in any pane.
constexpr int MoreThanAScreen = 256 * 1024;

// The longest block an editor lays out again at each keystroke without the
// typing lagging behind, and the most format runs in one: its layout grows
// with the square of its runs (4 096 in one block: about 20 ms a keystroke;
// 50 000: about 2 s).
constexpr int LongestEditedBlock = 512 * 1024;
constexpr int MostEditedBlockRuns = 4096;

} // namespace

ReceivedBodyLoader::ReceivedBodyLoader(ReceivedBodyPane& pane, QObject* owner)
    : m_pane(pane),
      m_notEditable(NotEditable::No),
      m_scrollBarStands(false),
      m_try(owner),
      m_triedForEditing(false),
      m_pasteTry(owner)
{
}

ReceivedBodyLoader::~ReceivedBodyLoader()
{
    QObject::disconnect(m_triedChange);
    // What the pane's body took is free once the pane is gone.
    freedmemory::GiveBackLater();
}

bool ReceivedBodyLoader::beingTried() const
{
    return m_try.running();
}

ReceivedBodyLoader::NotEditable ReceivedBodyLoader::notEditable() const
{
    return m_notEditable;
}

void ReceivedBodyLoader::show(const QString& html, bool editing, bool mustTry)
{
    // A body given before this one is no longer wanted, nor its try.
    endTry();
    m_notEditable = NotEditable::No;
    // A paste still tried belonged to the text that this body replaces.
    dropPasteTry();
    bool beyondLatin1 = false;
    if (html.trimmed().isEmpty() || (!mustTry && HtmlPrescan::isOrdinary(html, beyondLatin1))) {
        m_prescan = beyondLatin1 ? HtmlBounds::Prescan::OrdinaryBeyondLatin1 : HtmlBounds::Prescan::Ordinary;
        showSafe(html, editing);
        return;
    }
    m_prescan = mustTry ? HtmlBounds::Prescan::NotAsked : HtmlBounds::Prescan::NotOrdinary;
    m_triedHtml = html;
    m_triedDocument = m_pane.bodyDocument();
    m_triedForEditing = editing;
    m_try.start({html, editing, std::max(m_pane.bodyWidth(), 1)},
                [this](bool safe, bool later) { tryEnded(safe, later); });
    if (!m_try.running())
        return;
    // Nothing of the body is laid out here before its try says it may be.
    m_pane.setBodyWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QString lines = m_pane.textWhileTried();
    fitWrapModeTo(lines, false);
    m_pane.readBodyPlainText(lines);
    m_pane.holdWhileTried();
    m_pane.setTryNoticeShown(true);
    if (editing)
        m_notEditable = NotEditable::BeingRead;
    // The pane cleared (its message left) or given other text meanwhile:
    // the body is no longer wanted, and its try ends now, not at its limit.
    m_triedChange = QObject::connect(m_triedDocument.data(), &QTextDocument::contentsChange, m_triedDocument.data(),
                                     [this] { endTry(); });
}

void ReceivedBodyLoader::endTry()
{
    QObject::disconnect(m_triedChange);
    if (!m_try.running())
        return;
    m_try.drop();
    m_triedHtml.clear();
    if (m_notEditable == NotEditable::BeingRead)
        m_notEditable = NotEditable::No;
    m_pane.setTryNoticeShown(false);
    m_pane.releaseAfterTry();
}

void ReceivedBodyLoader::tryEnded(bool safe, bool later)
{
    QObject::disconnect(m_triedChange);
    if (later) {
        m_pane.setTryNoticeShown(false);
        m_pane.releaseAfterTry();
    }
    const QString html = std::exchange(m_triedHtml, QString());
    // The pane shows another document now: the tried body is no longer
    // wanted there.
    if (later && m_pane.bodyDocument() != m_triedDocument)
        return;
    m_notEditable = NotEditable::No;
    if (safe)
        showSafe(html, m_triedForEditing);
    else
        showAsPlainText(html, m_triedForEditing);
    if (!later)
        return;
    // A body that cannot be edited is never made editable by its try.
    m_pane.triedBodyShown(m_triedForEditing && m_notEditable != NotEditable::No);
}

void ReceivedBodyLoader::tryPasted(const QString& html, const std::function<void(bool safe)>& done)
{
    m_pasteTry.start({html, true, std::max(m_pane.bodyWidth(), 1)},
                     [done](bool safe, bool) { done(safe); });
}

void ReceivedBodyLoader::dropPasteTry()
{
    m_pasteTry.drop();
}

void ReceivedBodyLoader::showSafe(const QString& html, bool editing)
{
    if (!editing) {
        showBounded(html, false);
        return;
    }
    if (!showBounded(html, true)) {
        m_notEditable = NotEditable::PartialBody;
        return;
    }
    // A list split past its bound carries its numbers as text, which a save
    // would keep in place of the list: such a body is for reading.
    QTextDocument& document = *m_pane.bodyDocument();
    if (!HtmlBounds::keepsStructure(document)) {
        showBounded(html, false);
        m_notEditable = NotEditable::Restructured;
        return;
    }
    // A mark past the budgets goes on after a dotted circle or a break that
    // are not the body's: saved, they would be in its text.
    if (!HtmlBounds::keepsClusters(document)) {
        showBounded(html, false);
        m_notEditable = NotEditable::ClustersBroken;
        return;
    }
    // Blocks stay whole in an editor, where the toolkit lays a long one out
    // whole at every keystroke: a body with a block longer than an editor
    // handles is shown as a reader shows it, for reading.
    if (holdsBlockTooLongToEdit(document)) {
        showBounded(html, false);
        m_notEditable = NotEditable::BlocksTooLong;
        return;
    }
    // What is shown is saved as the toolkit writes it, which may be larger
    // than what was stored: said now, not after the user's changes, which
    // could then not be saved. Judged from bounds where they suffice: the
    // export costs about half of the body's reading.
    if (!SavedHtmlSize::within(document, RichTextBudgets::MAX_BYTES))
        m_notEditable = NotEditable::TooLargeToSave;
}

void ReceivedBodyLoader::showAsPlainText(const QString& html, bool editing)
{
    bool whole = true;
    // Plain text costs little to lay out: its lines are cut at the bytes of
    // a body, not at the blocks of rich text, and go into few blocks.
    const QString text = ReceivedPlainText::forPane(html, whole);
    m_pane.setBodyWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    fitWrapModeTo(text, false);
    standScrollBar(text.size() > MoreThanAScreen);
    QTextDocument& document = *m_pane.bodyDocument();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    m_pane.readBodyPlainText(text);
    // A closing line, since the body is not shown as it was written: that
    // of a body shown in part only when text was left out.
    const QString line = m_pane.plainTextClosingLine();
    const auto close = [whole, line](QTextDocument& shown) {
        if (whole)
            HtmlBounds::appendClosingLine(shown, line);
        else
            HtmlBounds::appendPartialBodyLine(shown);
    };
    close(document);
    // Prints make the same text aside.
    m_pane.keepBodyForPrints(text, [close](const QString& plain, QTextDocument& copy) {
        copy.setPlainText(plain);
        close(copy);
    });
    if (editing)
        m_notEditable = whole ? NotEditable::ShownAsPlainText : NotEditable::PartialBody;
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

bool ReceivedBodyLoader::showBounded(const QString& html, bool editing)
{
    // Set before the text, so that a change of mode lays nothing out again.
    m_pane.setBodyWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // No page while the body is read and bounded: the toolkit lays nothing
    // out of what it read before the bounds have judged it.
    QTextDocument& document = *m_pane.bodyDocument();
    const QSizeF page = document.pageSize();
    document.setPageSize(QSizeF(0, 0));
    const bool whole = HtmlBounds::load(
        html, document, [this](const QString& read) { m_pane.readBodyHtml(read); }, editing, m_prescan);
    // Prints read their copy from the body, aside, bounded as here: what
    // the bounds changed after the read is in the copy as well.
    m_pane.keepBodyForPrints(html, [editing, prescan = m_prescan](const QString& body, QTextDocument& copy) {
        const QSizeF copyPage = copy.pageSize();
        copy.setPageSize(QSizeF(0, 0));
        HtmlBounds::load(body, copy, [&copy](const QString& read) { copy.setHtml(read); }, editing, prescan);
        copy.setPageSize(copyPage);
    });
    // The toolkit lays a document out in steps, after the first blocks: the
    // mode is right before the rest is laid out, and the bounds keep a block
    // short enough that the first steps cost little in either mode (in an
    // editor, where blocks stay whole, a long run is what costs). Only a
    // block longer than the longest run can hold one.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > LongestWrappedRun && holdsLongRun(block.text())) {
            m_pane.setBodyWrapMode(QTextOption::WrapAnywhere);
            break;
        }
    }
    // A table is laid out whole, not in steps, at each width the pane gives
    // it. The vertical scroll bar that a large one brings would narrow the
    // pane and lay it all out once more: for such a body it stands from the
    // start, as for one surely longer than the pane, whose first layout the
    // bar's coming would otherwise make twice more. A bar that comes or goes
    // gives the document the page of the new width at once, which then
    // stays.
    standScrollBar(document.characterCount() > MoreThanAScreen || holdsLargeTables(document));
    if (document.pageSize().isNull())
        document.setPageSize(page);
    return whole;
}

void ReceivedBodyLoader::fitWrapModeTo(const QString& text, bool whole)
{
    if (holdsLongRun(text))
        m_pane.setBodyWrapMode(QTextOption::WrapAnywhere);
    else if (whole)
        m_pane.setBodyWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Wrapped at word boundaries, a run the layout cannot break costs time that
// grows with the square of its length. Only the layout's own break
// opportunities count: a no-break space is a space but none of them. Runs
// between blanks are a quick first look: no two break opportunities are
// farther apart.
bool ReceivedBodyLoader::holdsLongRun(const QString& text)
{
    qsizetype run = 0;
    bool longRun = false;
    for (const QChar c : text) {
        run = (c == u' ' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator) ? 0 : run + 1;
        if (run > LongestWrappedRun) {
            longRun = true;
            break;
        }
    }
    if (!longRun)
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        if (at - previous > LongestWrappedRun)
            return true;
        previous = at;
    }
    return false;
}

void ReceivedBodyLoader::standScrollBar(bool stands)
{
    // A policy the pane's owner set is its own.
    if (m_pane.bodyScrollBarPolicy() != Qt::ScrollBarAsNeeded && !m_scrollBarStands)
        return;
    m_scrollBarStands = stands;
    m_pane.setBodyScrollBarPolicy(stands ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

bool ReceivedBodyLoader::holdsLargeTables(const QTextDocument& document)
{
    int characters = 0;
    for (const QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (qobject_cast<const QTextTable*>(frame) == nullptr)
            continue;
        characters += frame->lastPosition() - frame->firstPosition();
        if (characters > LargeTables)
            return true;
    }
    return false;
}

bool ReceivedBodyLoader::holdsBlockTooLongToEdit(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > LongestEditedBlock)
            return true;
    }
    return holdsTooManyRunsToEdit(document);
}

bool ReceivedBodyLoader::holdsTooManyRunsToEdit(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int runs = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (++runs > MostEditedBlockRuns)
                return true;
        }
    }
    return false;
}
