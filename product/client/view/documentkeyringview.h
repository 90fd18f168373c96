#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H

#include <QString>

#include "documentkey3.pb.h"
#include "documentkeyringtraits.h"
#include "metatypes.h"
#include "recordkeyringview.h"

class QAction;
class QWidget;

// The keyring of one document: every key its owner gave, edited in place.
// Keys are inserted, saved and deleted through the bus; a row changes only
// when the server confirms the change. Saving sends every key of the document.
class DocumentKeyringView : public RecordKeyringView<DocumentKeyringView, DocumentKeyringTraits>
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
    void setRevision();

protected:
    void initializeEditMenu();
    void initializeStandardToolBar();
    void initializeDocumentKeyringPaneTreeWidget();

private:
    static Texts texts();

    QAction* m_setRevisionAction;
};

#endif
