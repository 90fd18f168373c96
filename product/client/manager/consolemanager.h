#ifndef QUILLON_CLIENT_MANAGER_CONSOLEMANAGER_H
#define QUILLON_CLIENT_MANAGER_CONSOLEMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the console window. It sits on the bus between the
// service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. The
// console opens, logged off, on the start event (-1, 1).
class ConsoleManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit ConsoleManager(ApplicationComponent* applicationComponent);
    ~ConsoleManager() override;

public slots:
    void receiveEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
