/*
 * A tree pane of document keys. The constructor gives KeyPaneTreeWidget eight column headings, the
 * active column and the groups from DocumentKeysTraits; addDocumentKey passes each key to
 * keylisttree::Add.
 */
#include "documentkeyspanetreewidget.h"

#include "documentkeystraits.h"
#include "keylisttree.h"
#include "linguist.h"

namespace {

using Traits = DocumentKeysTraits;

} // namespace

// The headings follow DocumentKeysTraits::cells: owner, document and revision, then an empty cell
// at index 3 (activeColumn), then the condition cells.
DocumentKeysPaneTreeWidget::DocumentKeysPaneTreeWidget(QWidget* parent)
    : KeyPaneTreeWidget(parent,
                        {Linguist::tr("Owner"), Linguist::tr("Document"), Linguist::tr("Revision"),
                         Linguist::tr("Active"), Linguist::tr("Hours"), Linguist::tr("Region"),
                         Linguist::tr("Duration"), Linguist::tr("Expiration")},
                        Traits::activeColumn, keylisttree::Groups<Traits>(), keylisttree::KindRole)
{
}

DocumentKeysPaneTreeWidget::~DocumentKeysPaneTreeWidget() = default;

void DocumentKeysPaneTreeWidget::addDocumentKey(kvis::data::DocumentKey documentKey)
{
    keylisttree::Add<Traits>(this, documentKey);
}
