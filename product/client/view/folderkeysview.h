#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYSVIEW_H

#include "folderkey3.pb.h"
#include "folderkeystraits.h"
#include "metatypes.h"
#include "recordkeysview.h"

class QWidget;

// "My Folder Keyring": the folder keys other users gave the logged-on
// user, opened through the key opener.
class FolderKeysView : public RecordKeysView<FolderKeysView, FolderKeysTraits>
{
    Q_OBJECT

public:
    explicit FolderKeysView(QWidget* parent = nullptr);
    ~FolderKeysView() override;

signals:
    void addFolderKey(kvis::data::FolderKey folderKey);

public slots:
    void openFolder();

private:
    static Texts texts();
};

#endif
