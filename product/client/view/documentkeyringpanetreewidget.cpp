/*
 * Builds the document keyring's tree on the shared key-pane code. The constructor hands
 * KeyPaneTreeWidget seven column headers, the active column, the document key groups and the
 * item-kind role. Each slot and free function then forwards to a keyringtree template instantiated
 * with DocumentKeyringTraits, so every operation reads a document key's fields through the same
 * traits.
 */
#include "documentkeyringpanetreewidget.h"

#include <QStringList>

#include "documentkeyringtraits.h"
#include "keyringtree.h"
#include "linguist.h"

namespace {

using Traits = DocumentKeyringTraits;

} // namespace

// User and Active lead; Revision and the condition headers after them line up with the cells that
// DocumentKeyringTraits::cells yields.
DocumentKeyringPaneTreeWidget::DocumentKeyringPaneTreeWidget(QWidget* parent)
    : KeyPaneTreeWidget(parent,
                        {Linguist::tr("User"), Linguist::tr("Active"), Linguist::tr("Revision"),
                         Linguist::tr("Hours"), Linguist::tr("Region"), Linguist::tr("Duration"),
                         Linguist::tr("Expiration")},
                        keyringtree::ActiveColumn, keyringtree::Groups<Traits>(), keyringtree::KeyItemKindRole)
{
    // Every change of a tick, by the mouse or by the keyboard, is an edit.
    connect(this, &QTreeWidget::itemChanged, this,
            &DocumentKeyringPaneTreeWidget::documentKeyChanged);
}

DocumentKeyringPaneTreeWidget::~DocumentKeyringPaneTreeWidget() = default;

void DocumentKeyringPaneTreeWidget::addDocumentKey(const kvis::data::DocumentKey& documentKey)
{
    keyringtree::Add<Traits>(this, documentKey);
}

void DocumentKeyringPaneTreeWidget::updateDocumentKey(const kvis::data::DocumentKey& documentKey)
{
    keyringtree::Update<Traits>(this, documentKey);
}

// The same Update as updateDocumentKey; reverting differs only in that the caller passes the saved
// copy of the key.
void DocumentKeyringPaneTreeWidget::revertDocumentKey(const kvis::data::DocumentKey& documentKeyBase)
{
    keyringtree::Update<Traits>(this, documentKeyBase);
}

// The row is looked up by FindUser through the traits' userId.
QTreeWidgetItem* DocumentKeyringPaneTreeWidget::keyItemOf(int userId)
{
    return keyringtree::FindUser<Traits>(this, userId);
}

void DocumentKeyringPaneTreeWidget::deleteDocumentKey(int userId)
{
    keyringtree::Delete<Traits>(this, userId);
}

void DocumentKeyringPaneTreeWidget::documentKeyChanged(QTreeWidgetItem* item, int column)
{
    keyringtree::Edit<Traits>(this, item, column);
}

bool IsDocumentKeyTreeWidgetItem(const QTreeWidgetItem* item)
{
    return keyringtree::IsKeyItem(item);
}

QTreeWidgetItem* GetDocumentKeyTreeWidgetItem(QTreeWidgetItem* item)
{
    return keyringtree::TopLevel(item);
}

// Both copies are read by keyringtree::Key from the item; only the role under which the item
// stores them differs.
kvis::data::DocumentKey GetDocumentKeyBase(QTreeWidgetItem* item)
{
    return keyringtree::Key<Traits>(item, keyringtree::KeyBaseRole);
}

kvis::data::DocumentKey GetDocumentKey(QTreeWidgetItem* item)
{
    return keyringtree::Key<Traits>(item, keyringtree::KeyEditRole);
}
