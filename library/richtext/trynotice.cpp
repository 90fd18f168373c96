#include "trynotice.h"

#include <algorithm>

#include <QEvent>
#include <QTextEdit>

namespace {

constexpr int Margin = 12;

} // namespace

TryNotice::TryNotice(QTextEdit& edit)
    : QLabel(edit.viewport()),
      m_edit(edit)
{
    setObjectName(QStringLiteral("bodyBeingReadNotice"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMargin(Margin);
    // The colours of a tool tip: a panel, not text of the pane.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setTextFormat(Qt::PlainText);
    hide();
    edit.viewport()->installEventFilter(this);
}

void TryNotice::showFor(QTextDocument* document, const QString& text)
{
    m_document = document;
    setText(text);
    place();
    setVisible(m_edit.document() == m_document);
}

void TryNotice::end()
{
    m_document = nullptr;
    hide();
}

bool TryNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (m_document != nullptr && watched == m_edit.viewport()) {
        if (event->type() == QEvent::Resize)
            place();
        // The window may have given the pane another document meanwhile.
        else if (event->type() == QEvent::Paint && isHidden() == (m_edit.document() == m_document))
            setVisible(m_edit.document() == m_document);
    }
    return QLabel::eventFilter(watched, event);
}

// Across the viewport's middle, below the lines the pane holds above it.
void TryNotice::place()
{
    const QWidget* viewport = m_edit.viewport();
    const int width = std::max(1, viewport->width() - 2 * Margin);
    const int height = std::max(heightForWidth(width), sizeHint().height());
    setGeometry(Margin, std::max(0, (viewport->height() - height) / 2), width, height);
}
