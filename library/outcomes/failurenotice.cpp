#include "failurenotice.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include "failfast.h"
#include "messagedispatcher.h"
#include "plaintooltip.h"
#include "readjudge.h"

FailureNotice::FailureNotice(QStatusBar* statusBar) : QObject(statusBar), m_statusBar(statusBar)
{
    m_label = new QLabel(statusBar);
    m_label->setObjectName(QStringLiteral("failureNotice"));
    // Server texts and record names go in here: never markup.
    m_label->setTextFormat(Qt::PlainText);
    // Not selectable: a press in the window clears the notice, and a
    // selection would go to the X11 mouse selection.
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    // A notice that says two things (the change, then the listing) is wider
    // than a narrow window: it wraps rather than being cut off.
    m_label->setWordWrap(true);
    m_label->hide();
    // A permanent widget: showMessage and status tips leave it alone.
    statusBar->addPermanentWidget(m_label, 1);
}

FailureNotice::~FailureNotice()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void FailureNotice::show(const QString& text)
{
    if (!m_label)
        return;
    const QString shown = withSessionCause(text);
    m_label->setText(shown);
    m_label->setToolTip(plaintooltip::From(shown));
    m_label->show();
    // Watch for the user's next action only while there is something to clear.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

void FailureNotice::clear()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (!m_label)
        return;
    m_label->clear();
    m_label->setToolTip(QString());
    m_label->hide();
}

QString FailureNotice::text() const
{
    return m_label && !m_label->isHidden() ? m_label->text() : QString();
}

bool FailureNotice::isShown() const
{
    return m_label && !m_label->isHidden() && !m_label->text().isEmpty();
}

QString FailureNotice::changeUnknownText()
{
    return tr("ChangeOutcomeUnknown");
}

QString FailureNotice::listingMayBeStaleText()
{
    return tr("ListingMayBeOutOfDate");
}

QString FailureNotice::listingNotReadAgainText()
{
    return tr("ListingNotReadAgain");
}

QString FailureNotice::listingBehindText()
{
    return FailFast::skipped() > 0 ? listingNotReadAgainText() : listingMayBeStaleText();
}

QString FailureNotice::listingFailedText()
{
    return tr("ListingFailed");
}

QString FailureNotice::changeMadeText()
{
    return tr("ChangeMadeAfterAll");
}

QString FailureNotice::changeNotMadeText()
{
    return tr("ChangeNotMadeAfterAll");
}

QString FailureNotice::earlierChangeMadeText()
{
    return tr("EarlierChangeMadeAfterAll");
}

QString FailureNotice::earlierChangeNotMadeText()
{
    return tr("EarlierChangeNotMadeAfterAll");
}

QString FailureNotice::alreadyDeletedText(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Document:
    case RecordKind::NewDocument:
    case RecordKind::PastedDocument:
        return tr("DocumentAlreadyDeleted");
    case RecordKind::Folder:
    case RecordKind::NewFolder:
        return tr("FolderAlreadyDeleted");
    case RecordKind::Message:
    case RecordKind::NewMessage:
    case RecordKind::Answer:
        return tr("MessageAlreadyDeleted");
    case RecordKind::MessageFolder:
    case RecordKind::NewMessageFolder:
        return tr("MessageFolderAlreadyDeleted");
    case RecordKind::Group:
    case RecordKind::NewGroup:
        return tr("GroupAlreadyDeleted");
    case RecordKind::DocumentKey:
    case RecordKind::FolderKey:
        break;
    }
    return tr("KeyAlreadyDeleted");
}

QString FailureNotice::sessionEndedText()
{
    return tr("SessionEndedByServer");
}

QString FailureNotice::withSessionCause(const QString& text)
{
    // The cause of every failure while the server knows the session no more.
    return MessageDispatcher::sessionEndedByServer() ? text + QLatin1Char(' ') + sessionEndedText() : text;
}

QString FailureNotice::createNotSentText()
{
    return tr("CreateNotSent");
}

QString FailureNotice::itemUnreadableText()
{
    return tr("ItemUnreadable");
}

QString FailureNotice::itemNotOpenedText(reads::Outcome outcome)
{
    switch (outcome) {
    case reads::Outcome::Unreadable:
        return itemUnreadableText();
    case reads::Outcome::NoReply:
        return tr("ItemNotAnswered");
    case reads::Outcome::Refused:
    case reads::Outcome::Read:
        break;
    }
    return tr("ItemRefused");
}

bool FailureNotice::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Menus and other pop-ups of the window are windows of their own:
        // follow the parents to see whether the action happened in ours.
        QWidget* window = m_statusBar ? m_statusBar->window() : nullptr;
        for (auto* widget = qobject_cast<QWidget*>(watched); widget && window; widget = widget->parentWidget()) {
            if (widget == window) {
                clear();
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}
