/*
 * Sets up the application object: construction installs the line-selection guard on it, notify
 * wraps every event delivery in a catch for standard exceptions, and installStyle sets the
 * shared-icon Fusion style.
 */
#include "abstractapplication.h"

#include <exception>
#include <stdexcept>

#include <QString>
#include <QStyleFactory>
#include <QtGlobal>

#include "lineselectionguard.h"
#include "sharediconstyle.h"

AbstractApplication::AbstractApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    LineSelectionGuard::install(this);
}

AbstractApplication::~AbstractApplication() = default;

bool AbstractApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::length_error& e) {
        qWarning("%s", qUtf8Printable(QStringLiteral("std::length_error: %1")
                                          .arg(QString::fromUtf8(e.what()))));
    } catch (const std::exception& e) {
        qWarning("%s", qUtf8Printable(QStringLiteral("std::exception: %1")
                                          .arg(QString::fromUtf8(e.what()))));
    }
    return false;
}

void AbstractApplication::installStyle()
{
    QApplication::setStyle(new SharedIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}
