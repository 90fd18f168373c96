#ifndef QUILLON_GUI_OUTOFDATEBAR_H
#define QUILLON_GUI_OUTOFDATEBAR_H

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;
class QSplitter;

// A bar a window puts in a pane itself (above its rows, not in the status
// bar) when the pane's listing could not be read: the pane keeps the rows it
// last knew, and the bar says they may be fewer or older than what the server
// holds, with Refresh at hand. It stays until a listing of that pane succeeds
// (markRead), whatever the user clicks meanwhile.
class OutOfDateBar : public QFrame
{
    Q_OBJECT

public:
    explicit OutOfDateBar(QWidget* parent = nullptr);

    // The listing failed: shows the bar (with `text`, or the usual text).
    void markOutOfDate(const QString& text = QString());
    // A listing of the pane succeeded: hides the bar.
    void markRead();
    bool isOutOfDate() const { return m_outOfDate; }
    QString text() const;
    QPushButton* refreshButton() const { return m_refresh; }

    // "The listing could not be read from the server; what is shown may be incomplete."
    static QString listingNotReadText();

    // A bar put above `pane`, which stays in `splitter` where it was, in a
    // frame that takes its size policy so that the splitter shares out its
    // width as it did for the pane alone.
    static OutOfDateBar* placeAbove(QSplitter* splitter, QWidget* pane);
    // A frame of its own holding a bar above `pane`, for the caller to put
    // where the pane would have gone (a dock, a layout, a window's centre);
    // `bar` is set to it.
    static QWidget* frameAbove(QWidget* pane, OutOfDateBar*& bar);

signals:
    void refreshRequested();

private:
    QLabel* m_label;
    QPushButton* m_refresh;
    bool m_outOfDate = false;
};

#endif
