#ifndef QUILLON_CLIENT_COMPONENT_EXECUTIVECONNECTOR_H
#define QUILLON_CLIENT_COMPONENT_EXECUTIVECONNECTOR_H

#include <QObject>

#include "abstractexecutiveconnector.h"

// The connector between the view managers (and the service router) and the
// view windows. It passes everything on unchanged.
class ExecutiveConnector : public AbstractExecutiveConnector
{
    Q_OBJECT

public:
    explicit ExecutiveConnector(QObject* parent = nullptr);
    ~ExecutiveConnector() override;
};

#endif
