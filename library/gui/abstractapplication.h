#ifndef QUILLON_GUI_ABSTRACTAPPLICATION_H
#define QUILLON_GUI_ABSTRACTAPPLICATION_H

#include <QApplication>

class QEvent;
class QObject;

// The client's application object. It changes two things of QApplication.
// The event delivery: a standard exception that escapes an event handler is
// written as a warning and the event counts as unhandled, so one failing
// handler does not end the program. Any other exception leaves the event
// loop for main to catch. And no line edit hands what it selects to the X11
// mouse selection (LineSelectionGuard).
class AbstractApplication : public QApplication
{
    Q_OBJECT

public:
    AbstractApplication(int& argc, char** argv);
    ~AbstractApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's one widget style: Fusion on every desktop, whose
    // standard icons every dialog shares (SharedIconStyle). Start-up calls
    // it once the application exists.
    static void installStyle();
};

#endif
