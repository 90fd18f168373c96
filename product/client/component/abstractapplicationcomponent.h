#ifndef QUILLON_CLIENT_COMPONENT_ABSTRACTAPPLICATIONCOMPONENT_H
#define QUILLON_CLIENT_COMPONENT_ABSTRACTAPPLICATIONCOMPONENT_H

#include <QObject>

#include "abstractviewmanager.h"
#include "buslink.h"
#include "component.h"

// The owner of the bus nodes of the core. It creates the six nodes as its
// children and links them into the layers of the bus:
//
//   executive connector                      (view windows above it)
//   service router, view managers
//   service connector
//   system router, server component, this component
//   system connector                         (clock below it)
//
// A link between a lower and an upper node is three connections: events and
// replies go up, requests go down. Slots run in connection order, so the order
// of the links decides who sees a message first; the service router is linked
// before any view manager, which puts the view windows ahead of the managers.
template <class TSystemConnector, class TSystemRouter, class TServerComponent,
          class TServiceConnector, class TServiceRouter, class TExecutiveConnector>
class AbstractApplicationComponent : public Component
{
public:
    explicit AbstractApplicationComponent(QObject* parent = nullptr);
    ~AbstractApplicationComponent() override = default;

    // Links a view manager between the service connector and the executive
    // connector; stops at the first connection that fails. True when all six
    // hold.
    bool connectAbstractViewManager(const AbstractViewManager* manager) const;
    // Links a view window above the executive connector; stops at the first
    // connection that fails. True when all three hold. Any object with the
    // bus signals and receive slots can be linked: the view windows, which
    // the managers link before they show them.
    bool connectAbstractViewWindow(const QObject* window) const;

protected:
    TSystemConnector* m_systemConnector;
    TSystemRouter* m_systemRouter;
    TServerComponent* m_serverComponent;
    TServiceConnector* m_serviceConnector;
    TServiceRouter* m_serviceRouter;
    TExecutiveConnector* m_executiveConnector;

private:
    // The node groups other than the first: the middle node's requests are
    // joined to the lower connector before the upper connector's requests
    // are joined to it.
    static bool linkMiddleNode(const QObject* lower, const QObject* middle, const QObject* upper)
    {
        return bus::ConnectEvent(lower, middle) && bus::ConnectReply(lower, middle)
            && bus::ConnectRequest(middle, lower) && bus::ConnectEvent(middle, upper)
            && bus::ConnectReply(middle, upper) && bus::ConnectRequest(upper, middle);
    }
};

template <class TSystemConnector, class TSystemRouter, class TServerComponent,
          class TServiceConnector, class TServiceRouter, class TExecutiveConnector>
AbstractApplicationComponent<TSystemConnector, TSystemRouter, TServerComponent, TServiceConnector,
                             TServiceRouter, TExecutiveConnector>::
    AbstractApplicationComponent(QObject* parent)
    : Component(parent),
      m_systemConnector(new TSystemConnector(this)),
      m_systemRouter(new TSystemRouter(this)),
      m_serverComponent(new TServerComponent(this)),
      m_serviceConnector(new TServiceConnector(this)),
      m_serviceRouter(new TServiceRouter(this)),
      m_executiveConnector(new TExecutiveConnector(this))
{
    // A failed connection ends its own group only; nothing is reported.
    // Group 1: the system router. The service connector's requests reach it
    // first, ahead of the server component and this component.
    (void)(bus::ConnectEvent(m_systemConnector, m_systemRouter)
           && bus::ConnectReply(m_systemConnector, m_systemRouter)
           && bus::ConnectRequest(m_serviceConnector, m_systemRouter)
           && bus::ConnectEvent(m_systemRouter, m_serviceConnector)
           && bus::ConnectReply(m_systemRouter, m_serviceConnector)
           && bus::ConnectRequest(m_systemRouter, m_systemConnector));
    // Group 2: the service router, linked before any view manager.
    (void)linkMiddleNode(m_serviceConnector, m_serviceRouter, m_executiveConnector);
    // Group 3: the server component.
    (void)linkMiddleNode(m_systemConnector, m_serverComponent, m_serviceConnector);
    // Group 4: this component, which sends the start event up and the clock
    // requests down.
    (void)linkMiddleNode(m_systemConnector, this, m_serviceConnector);
}

template <class TSystemConnector, class TSystemRouter, class TServerComponent,
          class TServiceConnector, class TServiceRouter, class TExecutiveConnector>
bool AbstractApplicationComponent<TSystemConnector, TSystemRouter, TServerComponent,
                                  TServiceConnector, TServiceRouter, TExecutiveConnector>::
    connectAbstractViewManager(const AbstractViewManager* manager) const
{
    return bus::ConnectEvent(m_serviceConnector, manager)
        && bus::ConnectReply(m_serviceConnector, manager)
        && bus::ConnectRequest(manager, m_serviceConnector)
        && bus::ConnectEvent(manager, m_executiveConnector)
        && bus::ConnectReply(manager, m_executiveConnector)
        && bus::ConnectRequest(m_executiveConnector, manager);
}

template <class TSystemConnector, class TSystemRouter, class TServerComponent,
          class TServiceConnector, class TServiceRouter, class TExecutiveConnector>
bool AbstractApplicationComponent<TSystemConnector, TSystemRouter, TServerComponent,
                                  TServiceConnector, TServiceRouter, TExecutiveConnector>::
    connectAbstractViewWindow(const QObject* window) const
{
    return bus::ConnectEvent(m_executiveConnector, window)
        && bus::ConnectReply(m_executiveConnector, window)
        && bus::ConnectRequest(window, m_executiveConnector);
}

#endif
