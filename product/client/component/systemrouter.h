#ifndef QUILLON_CLIENT_COMPONENT_SYSTEMROUTER_H
#define QUILLON_CLIENT_COMPONENT_SYSTEMROUTER_H

#include <QObject>

#include "abstractsystemrouter.h"

// The router of the system layer, between the system connector and the
// service connector. It passes everything on unchanged.
class SystemRouter : public AbstractSystemRouter
{
    Q_OBJECT

public:
    explicit SystemRouter(QObject* parent = nullptr);
    ~SystemRouter() override;
};

#endif
