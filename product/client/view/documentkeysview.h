#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYSVIEW_H

#include "documentkey3.pb.h"
#include "documentkeystraits.h"
#include "metatypes.h"
#include "recordkeysview.h"

class QWidget;

// "My Document Keyring": the document keys other users gave the logged-on
// user, opened through the key opener.
class DocumentKeysView : public RecordKeysView<DocumentKeysView, DocumentKeysTraits>
{
    Q_OBJECT

public:
    explicit DocumentKeysView(QWidget* parent = nullptr);
    ~DocumentKeysView() override;

signals:
    void addDocumentKey(kvis::data::DocumentKey documentKey);

public slots:
    void openDocument();

private:
    static Texts texts();
};

#endif
