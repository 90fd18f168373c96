#ifndef QUILLON_COMPONENT_ABSTRACTEXECUTIVECONNECTOR_H
#define QUILLON_COMPONENT_ABSTRACTEXECUTIVECONNECTOR_H

#include <QObject>

#include "connector.h"

// Base of the connector between the view managers and the view windows.
class AbstractExecutiveConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractExecutiveConnector(QObject* parent = nullptr);
    ~AbstractExecutiveConnector() override;
};

#endif
