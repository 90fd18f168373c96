#include "folderkeysview.h"

#include <QPoint>
#include <QSize>
#include <QTreeWidgetItem>

#include "arenareply.h"
#include "folderkeyopener.h"
#include "folderkeyspanetreewidget.h"
#include "keylisting.h"
#include "offbusexchange.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "settings.h"

namespace {

constexpr int SELECT_FOLDER_KEY = 39;
constexpr int LIST_FOLDER_KEYS = -28;

} // namespace

FolderKeysView::FolderKeysView(QWidget* parent)
    : KeysView(parent, texts(), QStringLiteral("openFolderAction"))
{
    connect(m_openAction, &QAction::triggered, this, &FolderKeysView::openFolder);
    auto* pane = new FolderKeysPaneTreeWidget(this);
    connect(this, &FolderKeysView::addFolderKey, pane, &FolderKeysPaneTreeWidget::addFolderKey);
    setPane(pane, QStringLiteral("folderKeysPane"), tr("FolderKeysViewTitle"),
            QStringLiteral(":icons/32x32/folder_document_lock.png"));
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
    refresh();
}

FolderKeysView::~FolderKeysView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

KeysView::Texts FolderKeysView::texts()
{
    Texts texts;
    texts.open = tr("OpenFolder");
    texts.openStatusTip = tr("OpenFolderStatusTip");
    texts.openToolTip = tr("OpenFolderToolTip");
    texts.viewMonths = tr("ViewMonths");
    texts.viewMonthsStatusTip = tr("ViewMonthsStatusTip");
    texts.viewMonthsToolTip = tr("ViewMonthsToolTip");
    texts.viewDays = tr("ViewDays");
    texts.viewDaysStatusTip = tr("ViewDaysStatusTip");
    texts.viewDaysToolTip = tr("ViewDaysToolTip");
    texts.viewPermissions = tr("ViewPermissions");
    texts.viewPermissionsStatusTip = tr("ViewPermissionsStatusTip");
    texts.viewPermissionsToolTip = tr("ViewPermissionsToolTip");
    texts.refreshStatusTip = tr("RefreshStatusTip");
    texts.refreshToolTip = tr("RefreshToolTip");
    return texts;
}

bool FolderKeysView::listKeys(int userId)
{
    kvis::data::SelectFolderKeyRequest request;
    request.set_folder_key_user_id(userId);
    data::ArenaReply<kvis::data::SelectFolderKeyReply> reply;
    if (!OffBusExchange::Exchange(SELECT_FOLDER_KEY, LIST_FOLDER_KEYS, request, reply.mutableReply())
        || reply->sql_diag_rec().sqlc() != 0)
        return false;
    for (const kvis::data::FolderKey& key : reply->folder_key())
        emit addFolderKey(key);
    return true;
}

void FolderKeysView::openFolder()
{
    QTreeWidgetItem* item = currentRow();
    if (item == nullptr)
        return;
    const kvis::data::FolderKey key = keylisting::KeyOf<kvis::data::FolderKey>(item);
    FolderKeyOpener opener(key);
    opener.open(this);
}
