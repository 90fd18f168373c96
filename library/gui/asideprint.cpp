#include "asideprint.h"

#include <memory>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QMetaObject>
#include <QPixmap>
#include <QPrinter>
#include <QThread>
#include <QUrl>

#include "richtextresources.h"
#include "waitcursor.h"

AsidePrint::AsidePrint(const QTextDocument& source)
    : m_source(const_cast<QTextDocument*>(&source))
{
}

AsidePrint::~AsidePrint() = default;

void AsidePrint::run(QTextDocument& copy, QPrinter& printer, const std::function<void(QTextDocument&)>& prepare)
{
    QThread* const windowThread = thread();
    std::unique_ptr<QThread> worker(QThread::create([this, &copy, &printer, &prepare, windowThread] {
        if (prepare)
            prepare(copy);
        copy.print(&printer);
        // Back to the window thread with the layout the print built, so that
        // the caller deletes it there.
        moveToThread(windowThread);
    }));
    moveToThread(worker.get());
    // The window draws, but takes no input until the print is done.
    const utils::WaitCursor waitCursor(true);
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Input waits: nothing the user does may change the pane or start
    // another print while this one runs.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application quits; the print may still
    // ask the window thread for pictures until it is done.
    while (!worker->wait(QDeadlineTimer(50)))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QVariant AsidePrint::loadResource(int type, const QUrl& name)
{
    if (QThread::currentThread() == m_windowSide.thread()) {
        // Before or after the print (a check of the copy): the pane's own.
        if (m_source.isNull())
            return RichTextResources::emptyPicture();
        const QVariant picture = m_source->resource(type, name);
        return picture.isValid() ? picture : QVariant(RichTextResources::emptyPicture());
    }
    QVariant picture;
    // The window thread runs the print's event loop until the print is done,
    // so it answers; a call that the window side can no longer take (torn
    // down) returns with nothing.
    QMetaObject::invokeMethod(
        &m_windowSide,
        [this, type, &name, &picture] {
            if (m_source.isNull())
                return;
            const QVariant found = m_source->resource(type, name);
            if (found.userType() == QMetaType::QPixmap)
                picture = found.value<QPixmap>().toImage();
            else if (found.userType() == QMetaType::QImage)
                picture = found;
        },
        Qt::BlockingQueuedConnection);
    return picture.isValid() ? picture : QVariant(RichTextResources::emptyPicture());
}
