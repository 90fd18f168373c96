#ifndef QUILLON_COMPONENT_ABSTRACTSYSTEMROUTER_H
#define QUILLON_COMPONENT_ABSTRACTSYSTEMROUTER_H

#include <QObject>

#include "connector.h"

// Base of the router of the system layer, which sits between the system
// connector and the service connector.
class AbstractSystemRouter : public Connector
{
    Q_OBJECT

public:
    explicit AbstractSystemRouter(QObject* parent = nullptr);
    ~AbstractSystemRouter() override;
};

#endif
