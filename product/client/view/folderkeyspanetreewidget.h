#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYSPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYSPANETREEWIDGET_H

#include "folderkey3.pb.h"
#include "keypanetreewidget.h"
#include "metatypes.h"

class QWidget;

// The folder keys given to the user, one read-only row per key with its
// owner, folder and conditions, and the permissions, days and
// months it grants folded underneath.
class FolderKeysPaneTreeWidget : public KeyPaneTreeWidget
{
    Q_OBJECT

public:
    explicit FolderKeysPaneTreeWidget(QWidget* parent);
    ~FolderKeysPaneTreeWidget() override;

public slots:
    void addFolderKey(kvis::data::FolderKey folderKey);
};

#endif
