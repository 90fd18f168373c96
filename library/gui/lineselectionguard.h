#ifndef QUILLON_GUI_LINESELECTIONGUARD_H
#define QUILLON_GUI_LINESELECTIONGUARD_H

#include <QObject>
#include <QPair>
#include <QPointer>

class QCoreApplication;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

// Keeps what a line of text selects out of the X11 mouse selection, for
// every line edit of the application (those of spin boxes and combo boxes
// included). The toolkit hands such a selection over as it is made, by mouse
// or by keyboard: there any program on the display reads it, and taking it
// empties whichever program held it. Text panes have their own guard
// (MouseSelectionGuard); no label of the program selects.
//
// A line selects by keyboard as the toolkit would, through the line's own
// calls, which hand nothing over; a mouse release reaches the toolkit with the
// selection held aside.
class LineSelectionGuard : public QObject
{
    Q_OBJECT

public:
    // Guards every line of `application` from now on.
    static void install(QCoreApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LineSelectionGuard(QObject* parent);

    // Handles a key that selects; false for another key.
    static bool selectByKeyboard(QLineEdit& line, const QKeyEvent& event);
    bool releaseAside(QLineEdit& line, QMouseEvent* event);
    // Hands `event` on to `watched` past this guard.
    void handOn(QObject* watched, QEvent* event);

    // The line pressed inside its selection: its release clears it.
    QPointer<QLineEdit> m_pressedInside;
    // Its selection then, as start and length.
    QPair<int, int> m_pressedSelection;
    // While the guard hands an event on.
    bool m_handing = false;
};

#endif
