/*
 * Builds the filter row that the message windows share: a label and four check boxes, all made and
 * unchecked in the constructor, and handed out by newFilterRow for the window's layout. A box's
 * checked state reaches the chain through displayFilteredChain, which passes all four to
 * displayMessageChain. applyCopyFilter and applyFilter then open or close the window's actions,
 * and the leaving actions open only when the pane holds content. The destructor deletes only the
 * widgets that no window made its children.
 */
#include "messagereadermixin.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPoint>

#include "linguist.h"
#include "textdocument.h"
#include "textreader.h"

namespace {

// Each filter starts unchecked, so a new window shows the chain unnarrowed and lets nothing out;
// the object name lets the box be found by name.
QCheckBox* NewFilter(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    box->setChecked(false);
    return box;
}

template <class Widget>
void DeleteUnplaced(QPointer<Widget>& widget)
{
    // A widget placed in a window's layout has that window as parent, which deletes it; QPointer
    // then reads null, so this call does nothing for it and deletes only the widgets never placed.
    if (widget != nullptr && widget->parent() == nullptr)
        delete widget.data();
}

} // namespace

MessageReaderMixin::MessageReaderMixin()
    : m_filterContentsLabel(new QLabel(Linguist::tr("FilterContentsLabel"))),
      m_filterContentsCopiedToClipboard(NewFilter(Linguist::tr("FilterContentsCopiedToClipboard"), "FilterContentsCopiedToClipboard")),
      m_filterContentsExportedToTextFile(NewFilter(Linguist::tr("FilterContentsExportedToTextFile"), "FilterContentsExportedToTextFile")),
      m_filterContentsExportedToPdfFile(NewFilter(Linguist::tr("FilterContentsExportedToPdfFile"), "FilterContentsExportedToPdfFile")),
      m_filterContentsPrinted(NewFilter(Linguist::tr("FilterContentsPrinted"), "FilterContentsPrinted"))
{
    m_filterContentsLabel->setObjectName(QStringLiteral("FilterContentsLabel"));
    // The pane starts read-only with no text interaction at all; selection comes back only through
    // applyCopyFilter while the copy filter is checked.
    if (m_messageChainTextReader != nullptr) {
        m_messageChainTextReader->setDocument(new TextDocument(m_messageChainTextReader));
        m_messageChainTextReader->setReadOnly(true);
        m_messageChainTextReader->setTextInteractionFlags(Qt::NoTextInteraction);
    }
}

MessageReaderMixin::~MessageReaderMixin()
{
    DeleteUnplaced(m_filterContentsLabel);
    DeleteUnplaced(m_filterContentsCopiedToClipboard);
    DeleteUnplaced(m_filterContentsExportedToTextFile);
    DeleteUnplaced(m_filterContentsExportedToPdfFile);
    DeleteUnplaced(m_filterContentsPrinted);
}

// Every call puts the same five widgets into a new layout owned by the caller; once that layout
// sits in a widget, that widget becomes their parent.
QHBoxLayout* MessageReaderMixin::newFilterRow() const
{
    auto* row = new QHBoxLayout;
    row->addWidget(m_filterContentsLabel);
    row->addWidget(m_filterContentsCopiedToClipboard);
    row->addWidget(m_filterContentsExportedToTextFile);
    row->addWidget(m_filterContentsExportedToPdfFile);
    row->addWidget(m_filterContentsPrinted);
    row->addStretch();
    return row;
}

void MessageReaderMixin::setFiltersEnabled(bool enabled)
{
    m_filterContentsLabel->setEnabled(enabled);
    // The label and the four boxes change together.
    for (QCheckBox* box : {m_filterContentsCopiedToClipboard.data(), m_filterContentsExportedToTextFile.data(),
                           m_filterContentsExportedToPdfFile.data(), m_filterContentsPrinted.data()})
        box->setEnabled(enabled);
}

void MessageReaderMixin::displayFilteredChain(const kvis::data::Message& message)
{
    // The flags go in the order copy, text export, PDF export, print, the same order as
    // displayMessageChain takes them.
    displayMessageChain(message, m_filterContentsCopiedToClipboard->isChecked(),
                        m_filterContentsExportedToTextFile->isChecked(),
                        m_filterContentsExportedToPdfFile->isChecked(), m_filterContentsPrinted->isChecked());
}

void MessageReaderMixin::applyCopyFilter(int state, QAction* copy, QAction* selectAll,
                                         Qt::TextInteractionFlags selectable)
{
    // A partially checked box counts as off: only Qt::Checked opens the actions.
    const bool on = state == Qt::Checked;
    selectAll->setEnabled(on);
    copy->setEnabled(on);
    m_messageChainTextReader->setTextInteractionFlags(on ? selectable : Qt::NoTextInteraction);
}

void MessageReaderMixin::applyFilter(int state, std::initializer_list<QAction*> actions)
{
    // Example: the text-export box is checked but the narrowed chain is empty, so open is false
    // and the export action stays closed.
    const bool open = state == Qt::Checked && chainHoldsContent();
    for (QAction* action : actions)
        action->setEnabled(open);
}

void MessageReaderMixin::applyLeavingFilters(QAction* exportToText, QAction* exportToPdf, QAction* print,
                                             QAction* printPreview)
{
    // The copy filter is not applied again here, because it does not depend on what the chain
    // holds.
    applyFilter(m_filterContentsExportedToTextFile->checkState(), {exportToText});
    applyFilter(m_filterContentsExportedToPdfFile->checkState(), {exportToPdf});
    applyFilter(m_filterContentsPrinted->checkState(), {print, printPreview});
}

bool MessageReaderMixin::chainHoldsContent() const
{
    // A missing pane counts as empty, so the leaving actions stay closed.
    return m_messageChainTextReader != nullptr && m_messageChainTextReader->documentSize() > 0;
}

void MessageReaderMixin::execChainContextMenu(QWidget* parent, QPoint point, QAction* copy, QAction* selectAll,
                                              QAction* find)
{
    // The menu lives on the stack and exec blocks until it closes; point is in the pane's
    // coordinates and is mapped to the screen.
    QMenu menu(parent);
    menu.addAction(copy);
    menu.addSeparator();
    menu.addAction(selectAll);
    menu.addSeparator();
    menu.addAction(find);
    menu.exec(m_messageChainTextReader->mapToGlobal(point));
}
