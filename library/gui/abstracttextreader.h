#ifndef QUILLON_GUI_ABSTRACTTEXTREADER_H
#define QUILLON_GUI_ABSTRACTTEXTREADER_H

#include <memory>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include "printfilegate.h"
#include "texteditbodypane.h"

class QAction;
class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QTextDocument;
class QTextDocumentFragment;
class QWidget;
class ReceivedBodyLoader;

// The base of every rich-text pane. Content leaves it only through its own
// roads (export, print, print preview, copy), each of which signals the size
// of what left, so that the window can audit it. The pane is the one gate:
// the copy keys, a drag out and the window's Copy action all take the copy
// road, which is open only while the Copy action that governs the pane is
// enabled; the pane never offers its selection to the X11 mouse selection,
// never shows the toolkit's context menu, and accepts no content from
// outside except through the editor's paste road.
//
// Sizes are counts of UTF-16 code units: of the whole document's plain text
// for exports and prints (of the selection's when only the selection is
// printed), of the selected text for copies. A drag out is reported once:
// when a window of this program took it, or when another program read it,
// whatever that program answered then.
class AbstractTextReader : public QTextEdit, private TextEditBodyPane
{
    Q_OBJECT

public:
    explicit AbstractTextReader(QWidget* parent = nullptr);
    ~AbstractTextReader() override;

    // Whether there is a selection that a copy or a cut would move.
    bool getCopyAvailable() const;

    // The window's actions that govern the copy and paste roads (not owned).
    // Without a Copy action nothing is copied.
    void setClipboardActions(QAction* copyAction, QAction* pasteAction);
    // The window's action that governs exports to PDF files (not owned):
    // while it is disabled, printing offers and writes no file.
    void setFileOutputAction(QAction* exportToPdfFileAction);

    // Readies the wrapping for `text` that is about to enter the pane (the
    // whole content when `whole`): a run of thousands of characters without
    // a blank wraps anywhere, since wrapping it at word boundaries first
    // lays it out again for every line and freezes the window for minutes.
    // Only a whole new content brings the word wrapping back.
    void fitWrapModeTo(const QString& text, bool whole);

    // Shows HTML that another user wrote (a body, a chain) as the whole
    // content, bounded first so that its layout cannot hold the window. A
    // body that the pre-scan cannot vouch for is tried first (BodyTryRoad):
    // meanwhile a notice over the pane says that it is being read (a pane
    // cleared or given other text ends the try), and a body whose try
    // fails is shown as plain text with the closing line of a body shown in
    // part. receivedBodyShown() tells when a tried body is shown.
    void setReceivedHtml(const QString& html);
    // The same for HTML that holds received bodies the pre-scan could not
    // vouch for, each only rebuilt (a chain): tried first, however the whole
    // reads.
    void tryReceivedHtml(const QString& html);
    // Shows a body that the user edits and saves again, bounded for an editor
    // (HtmlBounds::applyForEditing): its paragraphs stay whole. False when
    // the body could only be shown in part, which must not be saved, when it
    // holds blocks too long to edit (it is then shown for reading), when
    // saved again it would pass the size a body may have, and while the body
    // is tried: the pane is then read-only until receivedBodyShown(), after
    // which notEditableReason() tells whether it can be edited.
    bool setEditableHtml(const QString& html);
    // Lines of plain text (a message's header) that the pane shows while
    // the bodies given to it next are tried, above the notice that says so.
    void setShownWhileTried(const QString& lines);
    // Whether a body given to setReceivedHtml or setEditableHtml is being
    // tried, not yet shown.
    bool receivedBodyBeingTried() const;
    // What the pane says while a body is tried, in a notice over the pane
    // (the object named "bodyBeingReadNotice"), never in its document.
    static QString bodyBeingReadText();
    // The closing line of a body whose try failed, shown whole as plain
    // text.
    static QString bodyShownAsPlainTextLine();
    // Why the body last given to setEditableHtml cannot be edited and saved
    // here, for the window to say; empty when it can.
    QString notEditableReason() const;

    // The size that the export and print signals carry.
    uint documentSize() const;
    // The size that the copy and cut signals carry.
    uint selectionSize() const;

signals:
    void focusIn(QFocusEvent* focusEvent);
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);
    // A body that was being tried is shown, as it is or as plain text.
    void receivedBodyShown();

public slots:
    virtual void findText();
    virtual void exportToTextFile(const QString& pathName);
    virtual void exportToPdfFile(const QString& pathName);
    virtual void print(const QString& fileName);
    virtual void printPreview(const QString& fileName);
    virtual void copyToClipboard();

protected:
    // Whether content is leaving by the copy road; the toolkit's own
    // handlers ask for the selection's data only then.
    enum class Road
    {
        None,
        Copy
    };

    // Whether the copy road (copy, cut, drag out) and the paste road (paste,
    // drop, middle click) are open; a derived pane may read another source.
    virtual bool copyAllowed() const;
    virtual bool pasteAllowed() const;

    // Puts the selection on the clipboard (and removes it from the document
    // when `remove`) on the copy road.
    void selectionToClipboard(bool remove);
    // Inserts what another program gave (a paste, a drop, a middle click)
    // at the cursor, through the same bounds as a received body that is
    // edited: HTML that the pre-scan cannot vouch for is tried first and
    // comes as its text when its try fails, and nothing comes that would
    // make the text larger than it can be saved (the user is told).
    // pastedIn() then tells `reported` units, or, for HTML offered without
    // its text, the units of the text that came.
    void insertPasted(const QMimeData* source, uint reported);
    // What was given to insertPasted came in.
    virtual void pastedIn(uint size);

    // The pane's own document, and any document it parents, load only what
    // RichTextResources allows.
    QVariant loadResource(int type, const QUrl& name) override;

    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

    // A drag out of `size` units was taken in this program or read by
    // another; `removed` when it moved them away from this pane.
    virtual void draggedOut(uint size, bool removed);
    // Whether `source` is this pane's own drag, dropped back into it: the
    // text moves inside the pane and neither leaves nor enters it.
    bool takeOwnDrop(const QMimeData* source);

private:
    // What only a window does while and after a body is tried
    // (ReceivedBodyLoader).
    QString textWhileTried() const override;
    QString tryNotice() const override;
    QString plainTextClosingLine() const override;
    void keepBodyForPrints(const QString& source, const CopyReader& read) override;
    // Read-only while a body is tried; setReadOnly resets the interaction
    // the window chose, which comes back with the state before the try.
    void holdWhileTried() override;
    void releaseAfterTry() override;
    void triedBodyShown(bool readOnly) override;

    void warnFailure(const QString& title, const QString& text);
    // While a body is tried, says that nothing leaves the pane: true then.
    bool refusedWhileTried(const QString& title);
    // Inserts HTML known to be safe to read, bounded, or its text when the
    // bounds could not keep it whole.
    void insertPastedHtml(const QString& html, const QString& text, QTextCursor cursor, uint reported);
    // Inserts the text given with the HTML, else the HTML's own text, and
    // says that only the text came; or nothing when it would not be whole.
    void insertPastedText(const QString& html, const QString& text, QTextCursor cursor, uint reported);
    // Inserts the fragment where it fits in what a save writes, else
    // nothing, and says so.
    bool insertWithinSaveLimit(QTextCursor& cursor, const QTextDocumentFragment& fragment, const QString& text,
                               uint reported);
    // Whether `bytes` more of text at the cursor can still be saved, judged
    // before anything is read.
    bool roomForAtLeast(const QTextCursor& cursor, long long bytes) const;
    // The try of pasted HTML ended: what was pasted at `cursor` comes in.
    void pasteTryEnded(bool safe, const QString& html, const QString& text, const QTextCursor& cursor,
                       uint reported);
    // Says that nothing was pasted: the text would be too large to save.
    void tellPasteTooLarge();
    // Says that only the text of what was pasted came in.
    void tellPastedAsText();
    // Whether a press at `position` (viewport coordinates) lies on the
    // selected text, where the toolkit would start a drag.
    bool onSelection(const QPoint& position) const;
    void dragOut();

    QPointer<QAction> m_copyAction;
    QPointer<QAction> m_pasteAction;
    PrintFileGate m_printFiles;
    mutable Road m_road;
    // A left press on the selection, where a drag may start.
    bool m_mayDrag;
    QPoint m_dragStartPosition;
    // The data of this pane's drag while it runs.
    const QMimeData* m_ownDrag;
    bool m_droppedInside;
    QString m_shownWhileTried;
    // The pane's read-only state and interaction as they were before a try.
    bool m_readOnlyBeforeTry;
    Qt::TextInteractionFlags m_interactionBeforeTry;
    // Owns the received body's and the pasted HTML's tries while they run.
    std::unique_ptr<ReceivedBodyLoader> m_loader;
};

#endif
