/*
 * A text edit that installs its own TriedDocument and passes each body to a ReceivedBodyLoader
 * bound to itself.
 */
#include "triedpane.h"

#include "trieddocument.h"

TriedPane::TriedPane(QWidget* parent)
    : QTextEdit(parent),
      TextEditBodyPane(static_cast<QTextEdit&>(*this)),
      m_loader(*this, this)
{
    setDocument(new TriedDocument(this));
}

TriedPane::~TriedPane() = default;

void TriedPane::showBody(const QString& html, bool editing)
{
    // The read-only mode is set before loading, so the loader works on a pane already in its final
    // mode.
    setReadOnly(!editing);
    m_loader.show(html, editing);
}

ReceivedBodyLoader::NotEditable TriedPane::notEditable() const
{
    return m_loader.notEditable();
}
