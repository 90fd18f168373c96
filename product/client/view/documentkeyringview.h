#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H

#include <functional>
#include <string>

#include <QString>

#include "documentkey3.pb.h"
#include "metatypes.h"
#include "keyringview.h"

class DocumentKeyringPaneTreeWidget;
class DocumentKeyWriter;
class QAction;
class QTreeWidgetItem;
class QWidget;

// The keyring of one document: every key its owner gave, edited in place.
// Keys are inserted, saved and deleted through the bus; a row changes only
// when the server confirms the change. Saving sends every key of the document.
class DocumentKeyringView : public KeyringView
{
    Q_OBJECT

public:
    DocumentKeyringView(int documentId, const QString& documentName, QWidget* parent);
    ~DocumentKeyringView() override;

    int getDocumentId() const;
    QString getDocumentName() const;

    bool isModified() const override;

signals:
    void addDocumentKey(const kvis::data::DocumentKey& documentKey);
    void updateDocumentKey(const kvis::data::DocumentKey& documentKey);
    void revertDocumentKey(const kvis::data::DocumentKey& documentKeyBase);
    void deleteDocumentKey(int userId);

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
    void newKey();
    void saveKey() override;
    void saveAllKeys() override;
    void revertKey() override;
    void revertAllKeys() override;
    void deleteKey() override;
    void setActiveHours() override;
    void setRevision();
    void setSessionDuration() override;
    void setExpirationDate() override;
    void setPasscode() override;

protected:
    void initializeWindow();
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeStandardToolBar();
    void initializeDocumentKeyringPaneTreeWidget();

private:
    void insertDocumentKeyReplyHandler(const std::string& request, const std::string& reply);
    void updateDocumentKeyReplyHandler(const std::string& request, const std::string& reply);
    void deleteDocumentKeyReplyHandler(const std::string& request, const std::string& reply);
    // The key row of the current item, or null.
    QTreeWidgetItem* currentKeyItem() const;
    void saveKey(QTreeWidgetItem* keyItem);
    // Stores the edited copy in the row and sends it at once.
    void storeAndSave(QTreeWidgetItem* keyItem, const kvis::data::DocumentKey& key);
    // Lets `edit` write the current key through a writer (it is given the
    // key user's name for its wizard); true from it stores and sends the key.
    void editCurrentKey(const std::function<bool(DocumentKeyWriter&, const QString&)>& edit);

    int m_documentId;
    QString m_documentName;
    DocumentKeyringPaneTreeWidget* m_pane;
    QAction* m_newAction;
    QAction* m_setRevisionAction;
};

#endif
