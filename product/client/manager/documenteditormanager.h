#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTEDITORMANAGER_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTEDITORMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the document editor windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. It opens
// (or raises) an editor for each document that a selection (37, -35) returns
// and for the document of a single key (36, -35), closes the editors of a
// deleted document (7), and turns the request -57 into the event (-47, 1)
// that lets every editor reload its options.
class DocumentEditorManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentEditorManager(ApplicationComponent* applicationComponent);
    ~DocumentEditorManager() override;

    void handleSelectDocumentReply(const common::Opcode majorOpcode,
                                   const common::Opcode minorOpcode, const std::string& request,
                                   const std::string& reply);
    void handleSelectDocumentKeyReply(const common::Opcode majorOpcode,
                                      const common::Opcode minorOpcode,
                                      const std::string& request, const std::string& reply);
    void handleDeleteDocumentReply(const common::Opcode majorOpcode,
                                   const common::Opcode minorOpcode, const std::string& request,
                                   const std::string& reply);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

protected slots:
    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const std::string& reply = std::string()) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
