#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYRINGVIEW_H

#include <string>

#include <QString>

#include "folderkey3.pb.h"
#include "metatypes.h"
#include "keyringview.h"

class FolderKeyringPaneTreeWidget;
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
    void newKey() override;

protected:
    void initializeFolderKeyringPaneTreeWidget();

    bool isRowModified(QTreeWidgetItem* keyItem) const override;
    void saveRow(QTreeWidgetItem* keyItem) override;
    void revertRow(QTreeWidgetItem* keyItem) override;
    void editRow(QTreeWidgetItem* keyItem, keyringedits::Edit edit) override;
    void deleteRow(QTreeWidgetItem* keyItem) override;

private:
    // Reads the keyring from the server and shows that holder's key as it
    // stands there (added, updated or taken out); false when the keyring
    // could not be read.
    bool rereadKey(int userId);

    int m_folderId;
    QString m_folderName;
    FolderKeyringPaneTreeWidget* m_pane;
};

#endif
