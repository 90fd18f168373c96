#ifndef QUILLON_COMPONENT_ABSTRACTSERVICEROUTER_H
#define QUILLON_COMPONENT_ABSTRACTSERVICEROUTER_H

#include <QObject>

#include "connector.h"

// Base of the router of the service layer, which sits between the service
// connector and the executive connector.
class AbstractServiceRouter : public Connector
{
    Q_OBJECT

public:
    explicit AbstractServiceRouter(QObject* parent = nullptr);
    ~AbstractServiceRouter() override;
};

#endif
