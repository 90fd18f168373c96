// The yardstick of the client's start-up: a plain Qt Widgets program that
// opens one empty window. It prints the time from main to its running event
// loop the way the client does, and with QUILLON_CLIENT_QUIT_AFTER_START=1
// quits as soon as the loop runs.
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QElapsedTimer startupTimer;
    startupTimer.start();
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &application, [&startupTimer] {
        std::printf("Empty window start-up: %.3f ms\n",
                    static_cast<double>(startupTimer.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("QUILLON_CLIENT_QUIT_AFTER_START") == 1)
            QCoreApplication::quit();
    });
    return application.exec();
}
