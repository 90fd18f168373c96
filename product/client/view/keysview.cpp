/*
 * Builds the window that both keyrings share. The constructor creates the Open, Refresh, View
 * Months, View Days and View Permissions actions and an About entry, then gives them names, tips
 * and icons and places them in the menus and the standard tool bar. A subclass then calls setPane,
 * which ties the window's signals to the pane's slots and puts the out-of-date bar above it.
 * refresh asks the subclass's listKeys for the logged-on user's keys and shows the result on the
 * bar and in the failure notice. refresh and clearRows dereference m_pane and m_outOfDate, which
 * stay null until setPane has run.
 */
#include "keysview.h"

#include <QIcon>
#include <QMenu>
#include <QToolBar>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "failurenotice.h"
#include "keylisting.h"
#include "keypanetreewidget.h"
#include "linguist.h"
#include "messagedispatcher.h"
#include "outofdatebar.h"
#include "registry.h"
#include "sharedicon.h"

// The failure notice is created with the status bar as its parent, so it shows there.
KeysView::KeysView(QWidget* parent, const Texts& texts, const QString& openActionName)
    : AbstractViewWindow(parent),
      m_openAction(addAction(this, m_fileMenu, SharedIcon(QStringLiteral(":icons/32x32/keyhole.png")), texts.open,
                             QString())),
      m_refreshAction(addAction(this, m_viewMenu, SharedIcon(QStringLiteral(":icons/32x32/refresh.png")),
                                Linguist::tr("Refresh"), QString())),
      m_viewMonthsAction(addAction(this, m_viewMenu, SharedIcon(QStringLiteral(":icons/32x32/calendar.png")),
                                   texts.viewMonths, QString())),
      m_viewDaysAction(addAction(this, m_viewMenu, SharedIcon(QStringLiteral(":icons/32x32/calendar_7.png")),
                                 texts.viewDays, QString())),
      m_viewPermissionsAction(addAction(this, m_viewMenu, SharedIcon(QStringLiteral(":icons/32x32/checkbox.png")),
                                        texts.viewPermissions, QString())),
      m_aboutAction(addAction(this, m_helpMenu, Linguist::tr("AboutKVIS"), QString())),
      m_pane(nullptr),
      m_outOfDate(nullptr),
      m_failureNotice(new FailureNotice(statusBar()))
{
    // The Open action's object name comes from the subclass, so each window's Open can be told
    // apart by name. The other actions get fixed names.
    m_openAction->setObjectName(openActionName);
    m_refreshAction->setObjectName(QStringLiteral("refreshAction"));
    m_viewMonthsAction->setObjectName(QStringLiteral("viewMonthsAction"));
    m_viewDaysAction->setObjectName(QStringLiteral("viewDaysAction"));
    m_viewPermissionsAction->setObjectName(QStringLiteral("viewPermissionsAction"));
    // For a checkable action, triggered carries the new checked state. Each View toggle passes it
    // on unchanged as the bool of its signal.
    connect(m_refreshAction, &QAction::triggered, this, &KeysView::refresh);
    connect(m_viewMonthsAction, &QAction::triggered, this, &KeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &KeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this, &KeysView::viewPermissionsToggled);
    connect(m_aboutAction, &QAction::triggered, this, &KeysView::helpAbout);

    m_openAction->setIconVisibleInMenu(true);
    m_openAction->setStatusTip(texts.openStatusTip);
    // The Edit menu has no entries in this window, so its menu-bar entry is hidden; the Tools menu
    // is hidden the same way below.
    m_editMenuAction->setVisible(false);
    m_refreshAction->setIconVisibleInMenu(true);
    m_refreshAction->setStatusTip(texts.refreshStatusTip);
    // insertSeparator puts the separator before the given action. One separator sets Months apart
    // from Refresh above it; the one added later sets Permissions apart from Days.
    m_viewMenu->insertSeparator(m_viewMonthsAction);
    // The toggles start unchecked to match freshly added key rows, whose groups start folded.
    for (QAction* action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction}) {
        action->setCheckable(true);
        action->setChecked(false);
        action->setIconVisibleInMenu(true);
    }
    m_viewMonthsAction->setStatusTip(texts.viewMonthsStatusTip);
    m_viewDaysAction->setStatusTip(texts.viewDaysStatusTip);
    m_viewPermissionsAction->setStatusTip(texts.viewPermissionsStatusTip);
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
    m_toolsMenuAction->setVisible(false);

    // The standard tool bar is built before the tool tips and FillToolBar, which fills
    // m_standardToolBar.
    initializeStandardToolBar();
    m_openAction->setToolTip(texts.openToolTip);
    m_refreshAction->setToolTip(texts.refreshToolTip);
    m_viewMonthsAction->setToolTip(texts.viewMonthsToolTip);
    m_viewDaysAction->setToolTip(texts.viewDaysToolTip);
    m_viewPermissionsAction->setToolTip(texts.viewPermissionsToolTip);
    keylisting::FillToolBar(m_standardToolBar, m_openAction, m_refreshAction,
                            {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});
}

KeysView::~KeysView() = default;

void KeysView::setPane(KeyPaneTreeWidget* pane, const QString& paneName, const QString& title, const QString& icon)
{
    m_pane = pane;
    // The window only emits these signals; the pane's slots do the folding and the resizing.
    connect(this, &KeysView::resizeColumnsToContents, pane, &KeyPaneTreeWidget::resizeColumnsToContents);
    connect(this, &KeysView::viewPermissionsToggled, pane, &KeyPaneTreeWidget::viewPermissionsToggled);
    connect(this, &KeysView::viewDaysToggled, pane, &KeyPaneTreeWidget::viewDaysToggled);
    connect(this, &KeysView::viewMonthsToggled, pane, &KeyPaneTreeWidget::viewMonthsToggled);
    m_pane->setObjectName(paneName);
    // The caption carries the server name that MessageDispatcher reports.
    setWindowCaption(title, QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(SharedIcon(icon));
    // The bar sits above the rows while they may be fewer or older than the
    // server's.
    QWidget* central = OutOfDateBar::frameAbove(m_pane, m_outOfDate);
    // The bar's own refresh request runs the same refresh as the Refresh action.
    connect(m_outOfDate, &OutOfDateBar::refreshRequested, this, &KeysView::refresh);
    setCentralWidget(central);
}

void KeysView::refresh()
{
    // A listing that failed is no empty list of keys: the rows stay, under
    // the bar, until a listing is read.
    if (listKeys(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id())) {
        // After a read listing, the bar and the notice are cleared, so an earlier failure no
        // longer shows.
        m_outOfDate->markRead();
        m_failureNotice->clear();
    } else {
        m_outOfDate->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
    }
    // keylisting::SetFlags runs whichever way the listing went, so it also covers rows that were
    // kept after a failure.
    keylisting::SetFlags(m_pane);
}

void KeysView::clearRows()
{
    // Unchecking keeps the View toggles in step with rows that are about to be rebuilt folded.
    // setChecked does not emit triggered, so no pane slot runs.
    keylisting::Uncheck({m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});
    m_pane->clear();
}

QTreeWidgetItem* KeysView::currentRow() const
{
    // Null when the pane has no current item.
    return m_pane->currentItem();
}
