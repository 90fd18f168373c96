/*
 * The "My Document Keyring" window: a RecordKeysView over DocumentKeysTraits. The constructor
 * connects the open action, creates the pane and routes the addDocumentKey signal to it. It then
 * restores the window geometry and calls refresh() to request the keys.
 */
#include "documentkeysview.h"

#include <QPoint>
#include <QSize>

#include "documentkeyspanetreewidget.h"
#include "linguist.h"
#include "settings.h"

DocumentKeysView::DocumentKeysView(QWidget* parent)
    : RecordKeysView(parent, texts(), QStringLiteral("openDocumentAction"))
{
    connect(m_openAction, &QAction::triggered, this, &DocumentKeysView::openDocument);
    auto* pane = new DocumentKeysPaneTreeWidget(this);
    // This connection is made before refresh(), so any key the listing delivers through
    // addDocumentKey reaches the pane.
    connect(this, &DocumentKeysView::addDocumentKey, pane, &DocumentKeysPaneTreeWidget::addDocumentKey);
    setPane(pane, QStringLiteral("documentKeysPane"), tr("DocumentKeysViewTitle"),
            QStringLiteral(":icons/32x32/document_text_lock.png"));
    // The size and position given here are defaults, used when no geometry has been saved for this
    // class.
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
    refresh();
}

DocumentKeysView::~DocumentKeysView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

KeysView::Texts DocumentKeysView::texts()
{
    Texts texts;
    texts.open = tr("OpenDocument");
    texts.openStatusTip = tr("OpenDocumentStatusTip");
    texts.openToolTip = tr("OpenDocumentToolTip");
    // The View toggles read as everywhere else in the program.
    texts.viewMonths = Linguist::tr("ViewMonths");
    texts.viewMonthsStatusTip = tr("ViewMonthsStatusTip");
    texts.viewMonthsToolTip = tr("ViewMonthsToolTip");
    texts.viewDays = Linguist::tr("ViewDays");
    texts.viewDaysStatusTip = tr("ViewDaysStatusTip");
    texts.viewDaysToolTip = tr("ViewDaysToolTip");
    texts.viewPermissions = Linguist::tr("ViewPermissions");
    texts.viewPermissionsStatusTip = tr("ViewPermissionsStatusTip");
    texts.viewPermissionsToolTip = tr("ViewPermissionsToolTip");
    texts.refreshStatusTip = tr("RefreshStatusTip");
    texts.refreshToolTip = tr("RefreshToolTip");
    return texts;
}

void DocumentKeysView::openDocument()
{
    // Opening is left to the base view, which works on the key currently selected.
    openCurrentKey();
}
