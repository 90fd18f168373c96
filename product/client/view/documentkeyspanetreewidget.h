#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYSPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYSPANETREEWIDGET_H

#include "documentkey3.pb.h"
#include "keypanetreewidget.h"
#include "metatypes.h"

class QWidget;

// The document keys given to the user, one read-only row per key with its
// owner, document, revision and conditions, and the permissions, days and
// months it grants folded underneath.
class DocumentKeysPaneTreeWidget : public KeyPaneTreeWidget
{
    Q_OBJECT

public:
    explicit DocumentKeysPaneTreeWidget(QWidget* parent);
    ~DocumentKeysPaneTreeWidget() override;

public slots:
    void addDocumentKey(kvis::data::DocumentKey documentKey);
};

#endif
