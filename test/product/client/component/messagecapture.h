/*
 * Records Qt critical and warning messages in two lists while an instance lives: the constructor
 * installs a static handler and points a function-local static at the instance, and the destructor
 * restores the earlier handler. Other message types are dropped, not forwarded.
 */
#ifndef QUILLON_TEST_CLIENT_COMPONENT_MESSAGECAPTURE_H
#define QUILLON_TEST_CLIENT_COMPONENT_MESSAGECAPTURE_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace startuptest {

// Collects what goes to the Qt message log while it lives, by type.
class MessageCapture
{
public:
    MessageCapture() { m_previous = qInstallMessageHandler(&MessageCapture::handle); current() = this; }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList criticals;
    QStringList warnings;

private:
    static MessageCapture*& current()
    {
        static MessageCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Destroying a nested capture nulls the slot, so an outer one then records nothing.
        if (current() == nullptr)
            return;
        if (type == QtCriticalMsg)
            current()->criticals << message;
        else if (type == QtWarningMsg)
            current()->warnings << message;
    }

    QtMessageHandler m_previous;
};

} // namespace startuptest

#endif
