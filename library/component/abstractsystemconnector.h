#ifndef QUILLON_COMPONENT_ABSTRACTSYSTEMCONNECTOR_H
#define QUILLON_COMPONENT_ABSTRACTSYSTEMCONNECTOR_H

#include <QObject>

#include "connector.h"

// Base of the connector between the clock and the system layer.
class AbstractSystemConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractSystemConnector(QObject* parent = nullptr);
    ~AbstractSystemConnector() override;
};

#endif
