#ifndef QUILLON_GUI_ABSTRACTMAINWINDOW_H
#define QUILLON_GUI_ABSTRACTMAINWINDOW_H

#include <string>

#include <QMainWindow>

#include "buscodes.h"
#include "icomponent.h"

class QWidget;

// A main window that is also a node of the component bus. It sends requests
// down with deliverRequest and sees every reply and event that comes up; the
// reply slot splits replies into successes and failures so that a window only
// has to pick the operations it cares about in processReply and processError.
class AbstractMainWindow : public QMainWindow, public IComponent
{
    Q_OBJECT

public:
    explicit AbstractMainWindow(QWidget* parent = nullptr);
    ~AbstractMainWindow() override;

signals:
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string());
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string());
    void deliverEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string());

public slots:
    // Declared in this order so that the interface and the meta-object reach
    // the same bodies; connections made to these slots call the overrides.
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;
    void receiveEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;

protected slots:
    // A reply whose error codes are both 0. Every reply of the bus arrives
    // here, so an override first picks its own by the operation codes.
    virtual void processReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = 1,
                              const std::string& request = std::string(),
                              const std::string& reply = std::string());
    // A reply with any other error codes, the client's own (-1, 1) included.
    virtual void processError(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode,
                              const std::string& request,
                              const common::Ercode majorErcode,
                              const common::Ercode minorErcode,
                              const std::string& reply);
};

#endif
