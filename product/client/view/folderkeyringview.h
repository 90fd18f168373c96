#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYRINGVIEW_H

#include <functional>
#include <string>

#include <QString>

#include "folderkey3.pb.h"
#include "metatypes.h"
#include "keyringview.h"

class FolderKeyringPaneTreeWidget;
class FolderKeyWriter;
class QAction;
class QTreeWidgetItem;
class QWidget;

// The keyring of one folder: every key its owner gave, edited in place, as
// in the document keyring; but saving sends only the keys that were changed.
class FolderKeyringView : public KeyringView
{
    Q_OBJECT

public:
    FolderKeyringView(int folderId, const QString& folderName, QWidget* parent);
    ~FolderKeyringView() override;

    int getFolderId() const;
    QString getFolderName() const;

    bool isModified() const override;

signals:
    void addFolderKey(const kvis::data::FolderKey& folderKey);
    void updateFolderKey(const kvis::data::FolderKey& folderKey);
    void revertFolderKey(const kvis::data::FolderKey& folderKeyBase);
    void deleteFolderKey(int userId);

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
    void setSessionDuration() override;
    void setExpirationDate() override;
    void setPasscode() override;

protected:
    void initializeWindow();
    void initializeFileMenu();
    void initializeStandardToolBar();
    void initializeFolderKeyringPaneTreeWidget();

private:
    void insertFolderKeyReplyHandler(const std::string& request, const std::string& reply);
    void updateFolderKeyReplyHandler(const std::string& request, const std::string& reply);
    void deleteFolderKeyReplyHandler(const std::string& request, const std::string& reply);
    // The key row of the current item, or null.
    QTreeWidgetItem* currentKeyItem() const;
    void saveKey(QTreeWidgetItem* keyItem);
    // Stores the edited copy in the row and sends it at once.
    void storeAndSave(QTreeWidgetItem* keyItem, const kvis::data::FolderKey& key);
    // Lets `edit` write the current key through a writer (it is given the
    // key user's name for its wizard); true from it stores and sends the key.
    void editCurrentKey(const std::function<bool(FolderKeyWriter&, const QString&)>& edit);

    int m_folderId;
    QString m_folderName;
    FolderKeyringPaneTreeWidget* m_pane;
    QAction* m_newAction;
};

#endif
