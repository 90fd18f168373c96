#include "documentkeysview.h"

#include <QPoint>
#include <QSize>
#include <QTreeWidgetItem>

#include "arenareply.h"
#include "documentkeyopener.h"
#include "documentkeyspanetreewidget.h"
#include "keylisting.h"
#include "linguist.h"
#include "offbusexchange.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "settings.h"

namespace {

constexpr int SELECT_DOCUMENT_KEY = 36;
constexpr int LIST_DOCUMENT_KEYS = -27;

} // namespace

DocumentKeysView::DocumentKeysView(QWidget* parent)
    : KeysView(parent, texts(), QStringLiteral("openDocumentAction"))
{
    connect(m_openAction, &QAction::triggered, this, &DocumentKeysView::openDocument);
    auto* pane = new DocumentKeysPaneTreeWidget(this);
    connect(this, &DocumentKeysView::addDocumentKey, pane, &DocumentKeysPaneTreeWidget::addDocumentKey);
    setPane(pane, QStringLiteral("documentKeysPane"), tr("DocumentKeysViewTitle"),
            QStringLiteral(":icons/32x32/document_text_lock.png"));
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

bool DocumentKeysView::listKeys(int userId)
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(userId);
    data::ArenaReply<kvis::data::SelectDocumentKeyReply> reply;
    if (!OffBusExchange::Exchange(SELECT_DOCUMENT_KEY, LIST_DOCUMENT_KEYS, request, reply.mutableReply())
        || reply->sql_diag_rec().sqlc() != 0)
        return false;
    for (const kvis::data::DocumentKey& key : reply->document_key())
        emit addDocumentKey(key);
    return true;
}

void DocumentKeysView::openDocument()
{
    QTreeWidgetItem* item = currentRow();
    if (item == nullptr)
        return;
    const kvis::data::DocumentKey key = keylisting::KeyOf<kvis::data::DocumentKey>(item);
    DocumentKeyOpener opener(key);
    opener.open(this);
}
