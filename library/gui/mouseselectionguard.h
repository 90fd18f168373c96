#ifndef QUILLON_GUI_MOUSESELECTIONGUARD_H
#define QUILLON_GUI_MOUSESELECTIONGUARD_H

#include <functional>

#include <QObject>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QTextEdit;
class QWidget;

// Keeps a text pane's selection out of the X11 mouse selection. The toolkit
// hands that selection whatever a pane selects, by mouse or by keyboard:
// there any program on the display reads it, and a pane that offers nothing
// there empties whichever program held it. The pane selects as the toolkit
// would, without the toolkit's hand-over.
//
// A pane of its own class calls the handlers from its event handlers; a pane
// of the toolkit's class gets a guard with install().
class MouseSelectionGuard : public QObject
{
    Q_OBJECT

public:
    // Guards `pane` for its lifetime.
    static void install(QTextEdit* pane);

    // Handles a key that selects (Select All and the Shift moves); false
    // when `event` is another key. `toolkitKey` is the pane's own handling of
    // a key, which measures a page.
    static bool selectByKeyboard(QTextEdit& pane, QKeyEvent* event,
                                 const std::function<void(QKeyEvent*)>& toolkitKey);
    // Runs `toolkitRelease`, the pane's own handling of a mouse release,
    // with the selection held aside.
    static void releaseAside(QTextEdit& pane, const std::function<void()>& toolkitRelease);
    // Selects the word a double click is on; false when the toolkit should
    // handle `event`.
    static bool selectWord(QTextEdit& pane, QMouseEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MouseSelectionGuard(QTextEdit* pane);

    QTextEdit* m_pane;
    // Compared with, never called: events reach the guard while the pane
    // is being destroyed, when it is a text edit no more.
    QWidget* m_viewport;
    // While the guard hands an event on to the pane itself.
    bool m_handing;
};

#endif
