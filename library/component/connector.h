/*
 * Declares the relay node of the bus. Each receive slot pairs with a deliver signal of identical
 * parameters, and the implementation emits one from the other, so linking a layer means connecting
 * its slots to these signals or these signals to its slots.
 */
#ifndef QUILLON_COMPONENT_CONNECTOR_H
#define QUILLON_COMPONENT_CONNECTOR_H

#include <string>

#include <QObject>

#include "buscodes.h"
#include "icomponent.h"

// Base of the bus nodes that join two layers: whatever arrives is passed on
// unchanged, events and replies to every node linked above, requests to every
// node linked below, in the order the links were made.
class Connector : public QObject, public IComponent
{
    Q_OBJECT

public:
    // Registers the bus types with Qt, so the signals below can cross queued connections as well
    // as direct ones.
    explicit Connector(QObject* parent = nullptr);
    ~Connector() override;

signals:
    void deliverEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string());
    // The defaults describe a successful reply to a request with the default purpose tag: minor 1
    // and both error codes 0.
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string());
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string());

public slots:
    // Each slot does nothing but emit its deliver signal. Over direct connections every listener
    // has therefore run before the slot returns.
    void receiveEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;
};

#endif
