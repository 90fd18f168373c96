// The application object: exceptions that escape an event handler.
#include <functional>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

#include "abstractapplication.h"

namespace {

// Warning texts gathered while CaptureWarnings is installed; init clears them before each test.
QStringList CapturedWarnings;

// Keeps only warning-level messages, so a test can compare exactly what the application logged.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        CapturedWarnings << message;
}

// Runs its action on every event of the user type it receives.
class Receiver : public QObject
{
public:
    explicit Receiver(std::function<void()> action) : m_action(std::move(action)) {}
    // Counts delivered User events. It is incremented before the action runs, so an action that
    // throws is still counted.
    int handled = 0;

    bool event(QEvent* event) override
    {
        // Other event types go to the base class, so the object otherwise behaves normally.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++handled;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

class AbstractApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CapturedWarnings.clear();
        // The previous handler is kept so that cleanup can restore it.
        m_previous = qInstallMessageHandler(CaptureWarnings);
    }
    void cleanup() { qInstallMessageHandler(m_previous); }

    void standardExceptionsAreLoggedAndTheEventIsUnhandled_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("warning");
        // Each row maps a selector to the expected warning. length_error is logged under its own
        // name, while out_of_range and runtime_error both appear with the generic "std::exception"
        // prefix.
        QTest::newRow("length_error") << 0 << QStringLiteral("std::length_error: too long");
        QTest::newRow("out_of_range, a logic_error")
            << 1 << QStringLiteral("std::exception: out of range");
        QTest::newRow("runtime_error") << 2 << QStringLiteral("std::exception: failed");
    }
    void standardExceptionsAreLoggedAndTheEventIsUnhandled()
    {
        QFETCH(int, which);
        QFETCH(QString, warning);
        Receiver receiver([which] {
            if (which == 0)
                throw std::length_error("too long");
            if (which == 1)
                throw std::out_of_range("out of range");
            throw std::runtime_error("failed");
        });
        QEvent event(QEvent::User);
        // sendEvent is expected to return false: the application catches the exception, logs it
        // and reports the event as unhandled.
        QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
        QCOMPARE(receiver.handled, 1);
        QCOMPARE(CapturedWarnings, QStringList{warning});
    }

    void processingGoesOnWithTheNextEvent()
    {
        int calls = 0;
        Receiver receiver([&calls] {
            if (++calls == 1)
                throw std::length_error("first");
        });
        // Two events are queued and the first one throws. Both are still handled, which shows a
        // failing event does not stop delivery of the next.
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&receiver, QEvent::User);
        QCOMPARE(receiver.handled, 2);
        QCOMPARE(CapturedWarnings, QStringList{QStringLiteral("std::length_error: first")});
    }

    void otherExceptionsLeaveTheDelivery()
    {
        // An int is not a std::exception, so it is expected to pass out of sendEvent with nothing
        // logged.
        Receiver receiver([] { throw 42; });
        QEvent event(QEvent::User);
        bool thrown = false;
        try {
            QCoreApplication::sendEvent(&receiver, &event);
        } catch (int value) {
            thrown = value == 42;
        }
        QVERIFY(thrown);
        QVERIFY(CapturedWarnings.isEmpty());
    }

private:
    QtMessageHandler m_previous = nullptr;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before the tests run, because its event delivery is what
    // catches and logs the exceptions.
    AbstractApplication application(argc, argv);
    AbstractApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "abstractapplication_test.moc"
