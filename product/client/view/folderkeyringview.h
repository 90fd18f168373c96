#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYRINGVIEW_H

#include <QString>

#include "folderkey3.pb.h"
#include "folderkeyringtraits.h"
#include "metatypes.h"
#include "recordkeyringview.h"

class QWidget;

// The keyring of one folder: every key its owner gave, edited in place, as
// in the document keyring; but saving sends only the keys that were changed.
class FolderKeyringView : public RecordKeyringView<FolderKeyringView, FolderKeyringTraits>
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

protected:
    void initializeFolderKeyringPaneTreeWidget();

private:
    static Texts texts();
};

#endif
