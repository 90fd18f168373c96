#ifndef QUILLON_CLIENT_VIEW_MESSAGEREADERMIXIN_H
#define QUILLON_CLIENT_VIEW_MESSAGEREADERMIXIN_H

#include <initializer_list>

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <Qt>

#include "message3.pb.h"

#include "messageviewer.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QPoint;
class QWidget;

// What the message editor and the message reader share below the viewer: the
// read-only chain pane and the four filters that narrow the chain to the
// messages that may be copied, exported to a text or PDF file, or printed.
// The window places the widgets in its layout; until then they belong to the
// mixin, which deletes whatever no window took.
class MessageReaderMixin : public MessageViewer
{
public:
    MessageReaderMixin();
    ~MessageReaderMixin() override;

protected:
    // The label and the four filters in a row, for the window's layout.
    QHBoxLayout* newFilterRow() const;
    // The label and the four filters open to the user or not.
    void setFiltersEnabled(bool enabled);
    // Every filter redraws the chain (`Window::filterStateChanged`) and then
    // opens or closes its own actions (`Window::filter...StateChanged`), in
    // that order: an action opens only on the narrowed chain.
    template <class Window>
    void connectFilters(Window* window);
    // Draws the chain from `message` under the filters as they stand.
    void displayFilteredChain(const kvis::data::Message& message);
    // Copy and Select All open, and the chain can be selected as
    // `selectable` says, only while the copy filter is checked.
    void applyCopyFilter(int state, QAction* copy, QAction* selectAll, Qt::TextInteractionFlags selectable);
    // Each other filter opens its own actions only while it is checked and
    // the narrowed chain holds something that would leave: an export or a
    // print of an empty pane would write an empty file and audit nothing.
    void applyFilter(int state, std::initializer_list<QAction*> actions);
    // Each of those filters again, on the chain drawn anew: a filter that
    // narrows the chain to nothing closes what the others opened.
    void applyLeavingFilters(QAction* exportToText, QAction* exportToPdf, QAction* print, QAction* printPreview);
    // Whether the chain pane holds anything that an export or a print takes.
    bool chainHoldsContent() const;
    void execChainContextMenu(QWidget* parent, QPoint point, QAction* copy, QAction* selectAll, QAction* find);

    QPointer<QLabel> m_filterContentsLabel;
    QPointer<QCheckBox> m_filterContentsCopiedToClipboard;
    QPointer<QCheckBox> m_filterContentsExportedToTextFile;
    QPointer<QCheckBox> m_filterContentsExportedToPdfFile;
    QPointer<QCheckBox> m_filterContentsPrinted;
};

template <class Window>
void MessageReaderMixin::connectFilters(Window* window)
{
    for (QCheckBox* box : {m_filterContentsCopiedToClipboard.data(), m_filterContentsExportedToTextFile.data(),
                           m_filterContentsExportedToPdfFile.data(), m_filterContentsPrinted.data()})
        QObject::connect(box, &QCheckBox::stateChanged, window, &Window::filterStateChanged);
    QObject::connect(m_filterContentsCopiedToClipboard, &QCheckBox::stateChanged, window,
                     &Window::filterEditCopyStateChanged);
    QObject::connect(m_filterContentsExportedToTextFile, &QCheckBox::stateChanged, window,
                     &Window::filterExportToTextFileStateChanged);
    QObject::connect(m_filterContentsExportedToPdfFile, &QCheckBox::stateChanged, window,
                     &Window::filterExportToPdfFileStateChanged);
    QObject::connect(m_filterContentsPrinted, &QCheckBox::stateChanged, window, &Window::filterPrintStateChanged);
}

#endif
