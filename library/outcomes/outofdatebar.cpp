/*
 * A warning panel that sits above a pane, with an icon, a wrapping plain-text label and a Refresh
 * button whose click is forwarded as refreshRequested. m_outOfDate records whether markOutOfDate
 * or markRead came last. The two static helpers wrap a pane in a zero-margin vertical frame with
 * the bar on top.
 */
#include "outofdatebar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QStyle>

#include "linguist.h"

OutOfDateBar::OutOfDateBar(QWidget* parent)
    : QFrame(parent)
    , m_label(new QLabel(this))
    , m_refresh(new QPushButton(Linguist::tr("Refresh"), this))
{
    setObjectName(QStringLiteral("outOfDateBar"));
    setFrameShape(QFrame::StyledPanel);
    // The tool tip colours stand out from the pane without a colour of our own.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));

    m_label->setObjectName(QStringLiteral("outOfDateText"));
    // Record names may go in here: never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setForegroundRole(QPalette::ToolTipText);
    m_refresh->setObjectName(QStringLiteral("outOfDateRefresh"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(icon);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_refresh);

    connect(m_refresh, &QPushButton::clicked, this, &OutOfDateBar::refreshRequested);
    // Hidden from the start, so a pane shows no bar until a listing fails.
    QFrame::hide();
}

void OutOfDateBar::markOutOfDate(const QString& text)
{
    m_outOfDate = true;
    // An empty text falls back to the generic listing-not-read message.
    m_label->setText(text.isEmpty() ? listingNotReadText() : text);
    show();
}

void OutOfDateBar::markRead()
{
    m_outOfDate = false;
    hide();
}

QString OutOfDateBar::text() const
{
    return m_label->text();
}

QString OutOfDateBar::listingNotReadText()
{
    return tr("ListingNotRead");
}

OutOfDateBar* OutOfDateBar::placeAbove(QSplitter* splitter, QWidget* pane)
{
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new OutOfDateBar(frame);
    frame->setSizePolicy(pane->sizePolicy());
    // The frame takes the pane's slot in the splitter first, and only then is the pane moved into
    // the frame's layout; reparenting the pane first would take it out of the splitter and lose
    // its index.
    splitter->replaceWidget(splitter->indexOf(pane), frame);
    layout->addWidget(bar);
    // Stretch 1 gives the pane all the extra height, while the bar keeps its own.
    layout->addWidget(pane, 1);
    return bar;
}

QWidget* OutOfDateBar::frameAbove(QWidget* pane, OutOfDateBar*& bar)
{
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new OutOfDateBar(frame);
    frame->setSizePolicy(pane->sizePolicy());
    layout->addWidget(bar);
    layout->addWidget(pane, 1);
    return frame;
}
