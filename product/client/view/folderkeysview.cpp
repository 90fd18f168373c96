/*
 * Sets up the My Folder Keyring window on RecordKeysView. The Open action calls the base's
 * openCurrentKey, and a FolderKeysPaneTreeWidget receives keys through the addFolderKey signal.
 * The window restores its geometry before the first refresh.
 */
#include "folderkeysview.h"

#include <QPoint>
#include <QSize>

#include "folderkeyspanetreewidget.h"
#include "settings.h"

FolderKeysView::FolderKeysView(QWidget* parent)
    : RecordKeysView(parent, texts(), QStringLiteral("openFolderAction"))
{
    connect(m_openAction, &QAction::triggered, this, &FolderKeysView::openFolder);
    auto* pane = new FolderKeysPaneTreeWidget(this);
    // Connected before refresh() below, so any addFolderKey that refresh emits reaches the pane.
    connect(this, &FolderKeysView::addFolderKey, pane, &FolderKeysPaneTreeWidget::addFolderKey);
    setPane(pane, QStringLiteral("folderKeysPane"), tr("FolderKeysViewTitle"),
            QStringLiteral(":icons/32x32/folder_document_lock.png"));
    // The geometry is restored under the class-name group, with a 640 by 480 size and a 64, 48
    // position passed along.
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
    refresh();
}

FolderKeysView::~FolderKeysView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

KeysView::Texts FolderKeysView::texts()
{
    // These are the labels, status tips and tool tips of Open, the three View toggles and Refresh.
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

void FolderKeysView::openFolder()
{
    openCurrentKey();
}
