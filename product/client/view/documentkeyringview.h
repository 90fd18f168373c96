#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H

#include <string>

#include <QString>

#include "documentkey3.pb.h"
#include "metatypes.h"
#include "keyringview.h"

class DocumentKeyringPaneTreeWidget;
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
    void newKey() override;
    void setRevision();

protected:
    void initializeEditMenu();
    void initializeStandardToolBar();
    void initializeDocumentKeyringPaneTreeWidget();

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

    int m_documentId;
    QString m_documentName;
    DocumentKeyringPaneTreeWidget* m_pane;
    QAction* m_setRevisionAction;
};

#endif
