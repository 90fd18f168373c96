#include "documentkeysview.h"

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
#include "documentkeyopener.h"
#include "documentkeyspanetreewidget.h"
#include "keylisting.h"
#include "linguist.h"
#include "messagedispatcher.h"
#include "metatypes.h"
#include "pickerlists.h"
#include "registry.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "settings.h"

namespace {

constexpr int SELECT_DOCUMENT_KEY = 36;
constexpr int LIST_DOCUMENT_KEYS = -27;

} // namespace

DocumentKeysView::DocumentKeysView(QWidget* parent)
    : AbstractViewWindow(parent),
      m_openDocumentAction(addAction(this, m_fileMenu, QIcon(QStringLiteral(":icons/32x32/keyhole.png")),
                                     tr("OpenDocument"), QString())),
      m_refreshAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/refresh.png")),
                                Linguist::tr("Refresh"), QString())),
      m_viewMonthsAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/calendar.png")),
                                   Linguist::tr("ViewMonths"), QString())),
      m_viewDaysAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/calendar_7.png")),
                                 Linguist::tr("ViewDays"), QString())),
      m_viewPermissionsAction(addAction(this, m_viewMenu,
                                        QIcon(QStringLiteral(":icons/32x32/checkbox.png")),
                                        Linguist::tr("ViewPermissions"), QString())),
      m_aboutAction(addAction(this, m_helpMenu, Linguist::tr("AboutKVIS"), QString())),
      m_pane(nullptr)
{
    m_openDocumentAction->setObjectName(QStringLiteral("openDocumentAction"));
    m_refreshAction->setObjectName(QStringLiteral("refreshAction"));
    m_viewMonthsAction->setObjectName(QStringLiteral("viewMonthsAction"));
    m_viewDaysAction->setObjectName(QStringLiteral("viewDaysAction"));
    m_viewPermissionsAction->setObjectName(QStringLiteral("viewPermissionsAction"));
    connect(m_openDocumentAction, &QAction::triggered, this, &DocumentKeysView::openDocument);
    connect(m_refreshAction, &QAction::triggered, this, &DocumentKeysView::refresh);
    connect(m_viewMonthsAction, &QAction::triggered, this, &DocumentKeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &DocumentKeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this,
            &DocumentKeysView::viewPermissionsToggled);
    connect(m_aboutAction, &QAction::triggered, this, &DocumentKeysView::helpAbout);

    m_pane = new DocumentKeysPaneTreeWidget(this);
    m_pane->setObjectName(QStringLiteral("documentKeysPane"));
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
    setWindowCaption(tr("DocumentKeysViewTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_text_lock.png")));
    setCentralWidget(m_pane);

    m_openDocumentAction->setIconVisibleInMenu(true);
    m_openDocumentAction->setStatusTip(tr("OpenDocumentStatusTip"));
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
    m_openDocumentAction->setToolTip(tr("OpenDocumentToolTip"));
    m_refreshAction->setToolTip(tr("RefreshToolTip"));
    m_viewMonthsAction->setToolTip(tr("ViewMonthsToolTip"));
    m_viewDaysAction->setToolTip(tr("ViewDaysToolTip"));
    m_viewPermissionsAction->setToolTip(tr("ViewPermissionsToolTip"));
    keylisting::FillToolBar(m_standardToolBar, m_openDocumentAction, m_refreshAction,
                            {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});

    connect(this, &DocumentKeysView::addDocumentKey, m_pane,
            &DocumentKeysPaneTreeWidget::addDocumentKey);
    connect(this, &DocumentKeysView::resizeColumnsToContents, m_pane,
            &DocumentKeysPaneTreeWidget::resizeColumnsToContents);
    connect(this, &DocumentKeysView::viewPermissionsToggled, m_pane,
            &DocumentKeysPaneTreeWidget::viewPermissionsToggled);
    connect(this, &DocumentKeysView::viewDaysToggled, m_pane,
            &DocumentKeysPaneTreeWidget::viewDaysToggled);
    connect(this, &DocumentKeysView::viewMonthsToggled, m_pane,
            &DocumentKeysPaneTreeWidget::viewMonthsToggled);

    refresh();
}

DocumentKeysView::~DocumentKeysView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

void DocumentKeysView::refresh()
{
    keylisting::Uncheck({m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});
    m_pane->clear();
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id());
    data::ArenaReply<kvis::data::SelectDocumentKeyReply> reply;
    if (pickerlists::Exchange(SELECT_DOCUMENT_KEY, LIST_DOCUMENT_KEYS, request, reply.mutableReply())) {
        for (const kvis::data::DocumentKey& key : reply->document_key())
            emit addDocumentKey(key);
    }
    keylisting::SetFlags(m_pane);
}

void DocumentKeysView::openDocument()
{
    QTreeWidgetItem* item = m_pane->currentItem();
    if (item == nullptr)
        return;
    const kvis::data::DocumentKey key = keylisting::KeyOf<kvis::data::DocumentKey>(item);
    DocumentKeyOpener opener(key);
    opener.open(this);
}
