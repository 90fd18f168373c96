#ifndef QUILLON_TEST_OUTSIDEPROGRAM_H
#define QUILLON_TEST_OUTSIDEPROGRAM_H

// A drop target that behaves as another program on the display: it reads
// the data only through what the X11 plug-in would hand out, takes or refuses
// any drop, and is none of the program's panes.
#include <QByteArray>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

#include "outsidereading.h"

class OutsideProgram : public QWidget
{
public:
    OutsideProgram() { setAcceptDrops(true); }

    bool accepts = true;
    QByteArray read;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // A program may read the data as soon as the drag enters it.
        read += testing_support::OutsideReading(*event->mimeData());
        answer(event);
    }
    void dragMoveEvent(QDragMoveEvent* event) override { answer(event); }
    void dropEvent(QDropEvent* event) override
    {
        read += testing_support::OutsideReading(*event->mimeData());
        answer(event);
    }

private:
    void answer(QDropEvent* event)
    {
        if (accepts)
            event->acceptProposedAction();
        else
            event->ignore();
    }
};

#endif
