#ifndef QUILLON_CLIENT_COMPONENT_SYSTEMCONNECTOR_H
#define QUILLON_CLIENT_COMPONENT_SYSTEMCONNECTOR_H

#include <QObject>

#include "abstractsystemconnector.h"

// The connector between the clock and the system layer. It passes
// everything on unchanged.
class SystemConnector : public AbstractSystemConnector
{
    Q_OBJECT

public:
    explicit SystemConnector(QObject* parent = nullptr);
    ~SystemConnector() override;
};

#endif
