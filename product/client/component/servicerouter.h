#ifndef QUILLON_CLIENT_COMPONENT_SERVICEROUTER_H
#define QUILLON_CLIENT_COMPONENT_SERVICEROUTER_H

#include <string>

#include <QObject>

#include "abstractservicerouter.h"
#include "buscodes.h"

// The node through which every request of a view window goes down and every
// server reply goes up to the view windows, and so the place of the audit
// trail: an audited reply is preceded by its audit event (-32, kind), a local
// audit request (-21 to -12) is turned into its audit event and goes no
// further. Everything else passes unchanged; events always do.
class ServiceRouter : public AbstractServiceRouter
{
    Q_OBJECT

public:
    explicit ServiceRouter(QObject* parent = nullptr);
    ~ServiceRouter() override;

public slots:
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

    // A reply that a window read off the bus, which passes no router: when
    // the audit catalogue audits that read whatever channel it takes, its
    // audit event goes up as it would for the same reply on the bus; the
    // reply itself goes no further.
    void auditOffBusReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                          const std::string& request, const common::Ercode majorErcode,
                          const common::Ercode minorErcode, const std::string& reply);
};

#endif
