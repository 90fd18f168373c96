#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYSVIEW_H

#include "folderkey3.pb.h"
#include "keysview.h"
#include "metatypes.h"

class QWidget;

// "My Folder Keyring": the folder keys other users gave the logged-on
// user, opened through the key opener.
class FolderKeysView : public KeysView
{
    Q_OBJECT

public:
    explicit FolderKeysView(QWidget* parent = nullptr);
    ~FolderKeysView() override;

signals:
    void addFolderKey(kvis::data::FolderKey folderKey);

public slots:
    void openFolder();

protected:
    bool listKeys(int userId) override;

private:
    static Texts texts();
};

#endif
