#ifndef QUILLON_COMPONENT_ABSTRACTSERVICECONNECTOR_H
#define QUILLON_COMPONENT_ABSTRACTSERVICECONNECTOR_H

#include <QObject>

#include "connector.h"

// Base of the connector between the system layer and the service layer.
class AbstractServiceConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractServiceConnector(QObject* parent = nullptr);
    ~AbstractServiceConnector() override;
};

#endif
