#ifndef QUILLON_CLIENT_COMPONENT_SERVICECONNECTOR_H
#define QUILLON_CLIENT_COMPONENT_SERVICECONNECTOR_H

#include <QObject>

#include "abstractserviceconnector.h"

// The connector between the system layer and the service layer. It passes
// everything on unchanged: replies and events first to the service router,
// then to the view managers.
class ServiceConnector : public AbstractServiceConnector
{
    Q_OBJECT

public:
    explicit ServiceConnector(QObject* parent = nullptr);
    ~ServiceConnector() override;
};

#endif
