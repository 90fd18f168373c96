#include "folderkeysview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPoint>
#include <QSize>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "arenareply.h"
#include "folderkeyopener.h"
#include "folderkeyspanetreewidget.h"
#include "keylisting.h"
#include "linguist.h"
#include "messagedispatcher.h"
#include "metatypes.h"
#include "pickerlists.h"
#include "registry.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "settings.h"

namespace {

constexpr int SELECT_FOLDER_KEY = 39;
constexpr int LIST_FOLDER_KEYS = -28;

} // namespace

FolderKeysView::FolderKeysView(QWidget* parent)
    : AbstractViewWindow(parent),
      m_openFolderAction(addAction(this, m_fileMenu, QIcon(QStringLiteral(":icons/32x32/keyhole.png")),
                                     tr("OpenFolder"), QString())),
      m_refreshAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/refresh.png")),
                                Linguist::tr("Refresh"), QString())),
      m_viewMonthsAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/calendar.png")),
                                   tr("ViewMonths"), QString())),
      m_viewDaysAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/calendar_7.png")),
                                 tr("ViewDays"), QString())),
      m_viewPermissionsAction(addAction(this, m_viewMenu,
                                        QIcon(QStringLiteral(":icons/32x32/checkbox.png")),
                                        tr("ViewPermissions"), QString())),
      m_aboutAction(addAction(this, m_helpMenu, Linguist::tr("AboutKVIS"), QString())),
      m_pane(nullptr)
{
    m_openFolderAction->setObjectName(QStringLiteral("openFolderAction"));
    m_refreshAction->setObjectName(QStringLiteral("refreshAction"));
    m_viewMonthsAction->setObjectName(QStringLiteral("viewMonthsAction"));
    m_viewDaysAction->setObjectName(QStringLiteral("viewDaysAction"));
    m_viewPermissionsAction->setObjectName(QStringLiteral("viewPermissionsAction"));
    connect(m_openFolderAction, &QAction::triggered, this, &FolderKeysView::openFolder);
    connect(m_refreshAction, &QAction::triggered, this, &FolderKeysView::refresh);
    connect(m_viewMonthsAction, &QAction::triggered, this, &FolderKeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &FolderKeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this,
            &FolderKeysView::viewPermissionsToggled);
    connect(m_aboutAction, &QAction::triggered, this, &FolderKeysView::helpAbout);

    m_pane = new FolderKeysPaneTreeWidget(this);
    m_pane->setObjectName(QStringLiteral("folderKeysPane"));
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
    setWindowCaption(tr("FolderKeysViewTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder_document_lock.png")));
    setCentralWidget(m_pane);

    m_openFolderAction->setIconVisibleInMenu(true);
    m_openFolderAction->setStatusTip(tr("OpenFolderStatusTip"));
    m_editMenuAction->setVisible(false);
    m_refreshAction->setIconVisibleInMenu(true);
    m_refreshAction->setStatusTip(tr("RefreshStatusTip"));
    m_viewMenu->insertSeparator(m_viewMonthsAction);
    for (QAction* action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction}) {
        action->setCheckable(true);
        action->setChecked(false);
        action->setIconVisibleInMenu(true);
    }
    m_viewMonthsAction->setStatusTip(tr("ViewMonthsStatusTip"));
    m_viewDaysAction->setStatusTip(tr("ViewDaysStatusTip"));
    m_viewPermissionsAction->setStatusTip(tr("ViewPermissionsStatusTip"));
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
    m_toolsMenuAction->setVisible(false);

    initializeStandardToolBar();
    m_openFolderAction->setToolTip(tr("OpenFolderToolTip"));
    m_refreshAction->setToolTip(tr("RefreshToolTip"));
    m_viewMonthsAction->setToolTip(tr("ViewMonthsToolTip"));
    m_viewDaysAction->setToolTip(tr("ViewDaysToolTip"));
    m_viewPermissionsAction->setToolTip(tr("ViewPermissionsToolTip"));
    keylisting::FillToolBar(m_standardToolBar, m_openFolderAction, m_refreshAction,
                            {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});

    connect(this, &FolderKeysView::addFolderKey, m_pane,
            &FolderKeysPaneTreeWidget::addFolderKey);
    connect(this, &FolderKeysView::resizeColumnsToContents, m_pane,
            &FolderKeysPaneTreeWidget::resizeColumnsToContents);
    connect(this, &FolderKeysView::viewPermissionsToggled, m_pane,
            &FolderKeysPaneTreeWidget::viewPermissionsToggled);
    connect(this, &FolderKeysView::viewDaysToggled, m_pane,
            &FolderKeysPaneTreeWidget::viewDaysToggled);
    connect(this, &FolderKeysView::viewMonthsToggled, m_pane,
            &FolderKeysPaneTreeWidget::viewMonthsToggled);

    refresh();
}

FolderKeysView::~FolderKeysView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

void FolderKeysView::refresh()
{
    keylisting::Uncheck({m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});
    m_pane->clear();
    kvis::data::SelectFolderKeyRequest request;
    request.set_folder_key_user_id(
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id());
    data::ArenaReply<kvis::data::SelectFolderKeyReply> reply;
    if (pickerlists::Exchange(SELECT_FOLDER_KEY, LIST_FOLDER_KEYS, request, reply.mutableReply())) {
        for (const kvis::data::FolderKey& key : reply->folder_key())
            emit addFolderKey(key);
    }
    keylisting::SetFlags(m_pane);
}

void FolderKeysView::openFolder()
{
    QTreeWidgetItem* item = m_pane->currentItem();
    if (item == nullptr)
        return;
    const kvis::data::FolderKey key = keylisting::KeyOf<kvis::data::FolderKey>(item);
    FolderKeyOpener opener(key);
    opener.open(this);
}
