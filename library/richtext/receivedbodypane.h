#ifndef QUILLON_RICHTEXT_RECEIVEDBODYPANE_H
#define QUILLON_RICHTEXT_RECEIVEDBODYPANE_H

#include <functional>

#include <QString>
#include <QTextOption>
#include <QtGlobal>

class QTextDocument;

// What ReceivedBodyLoader needs of the pane it shows a received body in:
// its document and the few settings the body decides. The window's panes
// and the program that tries bodies each give their own; what only a window
// does (prints, read-only while a body is tried, telling that a tried body
// is shown) does nothing by default.
class ReceivedBodyPane
{
public:
    // Makes the same document of a source in a copy, for the prints.
    using CopyReader = std::function<void(const QString& source, QTextDocument& copy)>;

    virtual ~ReceivedBodyPane();

    virtual QTextDocument* bodyDocument() const = 0;
    // Reads HTML (or plain text) as the whole content, as the pane's own
    // setHtml does.
    virtual void readBodyHtml(const QString& html) = 0;
    virtual void readBodyPlainText(const QString& text) = 0;
    virtual void setBodyWrapMode(QTextOption::WrapMode mode) = 0;
    virtual Qt::ScrollBarPolicy bodyScrollBarPolicy() const = 0;
    virtual void setBodyScrollBarPolicy(Qt::ScrollBarPolicy policy) = 0;
    // The width the body is laid out at, in pixels.
    virtual int bodyWidth() const = 0;

    // What the pane's document holds while a body is tried (a message's
    // header), above the notice that the body is being read.
    virtual QString textWhileTried() const;
    // That notice, shown outside the document (none by default).
    virtual QString tryNotice() const;
    virtual void setTryNoticeShown(bool shown);
    // The closing line of a body shown as plain text after its try failed.
    virtual QString plainTextClosingLine() const;
    // `source`, which the document was just made of by `read`, is kept for
    // the prints until the document's content changes.
    virtual void keepBodyForPrints(const QString& source, const CopyReader& read);
    // A body is tried: nothing may change the document meanwhile.
    virtual void holdWhileTried();
    // The try ended or was dropped: the pane is as it was before.
    virtual void releaseAfterTry();
    // A body that was tried is shown; `readOnly` when it is for an editor
    // and cannot be edited.
    virtual void triedBodyShown(bool readOnly);
};

#endif
