#ifndef QUILLON_CLIENT_COMPONENT_APPLICATIONCOMPONENT_H
#define QUILLON_CLIENT_COMPONENT_APPLICATIONCOMPONENT_H

#include <QObject>

#include "abstractapplicationcomponent.h"
#include "executiveconnector.h"
#include "servercomponent.h"
#include "serviceconnector.h"
#include "servicerouter.h"
#include "systemconnector.h"
#include "systemrouter.h"

class ClockComponent;
class ConsoleManager;
class DocumentBrowserManager;
class DocumentEditorManager;
class DocumentKeyringManager;
class DocumentKeysManager;
class FolderKeyringManager;
class FolderKeysManager;
class MessageBrowserManager;
class MessageEditorManager;
class MessageReaderManager;
class UserGroupBrowserManager;

using ApplicationComponentBase =
    AbstractApplicationComponent<SystemConnector, SystemRouter, ServerComponent, ServiceConnector,
                                 ServiceRouter, ExecutiveConnector>;

// The one object that main creates once the process is prepared. It owns the
// bus nodes, the clock and the eleven view managers, links them, announces
// the start with the event (-1, 1) and starts the clock with (-53, 1); its
// destruction stops the clock with (-54, 1). The managers link the windows
// they create through connectAbstractViewWindow.
class ApplicationComponent : public ApplicationComponentBase
{
    Q_OBJECT

public:
    explicit ApplicationComponent(QObject* parent = nullptr);
    ~ApplicationComponent() override;

    // Links the clock below the system connector; stops at the first
    // connection that fails. True when all three hold.
    bool connectClockComponent() const;

private:
    ClockComponent* m_clockComponent;
    // In linking order, which is the order in which they see what comes up.
    ConsoleManager* m_consoleManager;
    UserGroupBrowserManager* m_userGroupBrowserManager;
    DocumentBrowserManager* m_documentBrowserManager;
    DocumentEditorManager* m_documentEditorManager;
    FolderKeyringManager* m_folderKeyringManager;
    DocumentKeyringManager* m_documentKeyringManager;
    DocumentKeysManager* m_documentKeysManager;
    FolderKeysManager* m_folderKeysManager;
    MessageBrowserManager* m_messageBrowserManager;
    MessageEditorManager* m_messageEditorManager;
    MessageReaderManager* m_messageReaderManager;
};

#endif
