/*
 * Answers modal windows on a test's behalf. A zero-interval timer started at construction calls
 * poll on every pass of the event loop. Poll hands the active, visible modal to the next queued
 * answer, taking answers in the order that answer, accept and reject queued them. A modal with no
 * answer left, or one its last answer did not close, is recorded for unexpected() and closed, so
 * the test does not hang on it.
 */
#include "modaldriver.h"

#include <utility>

#include <QApplication>
#include <QDialog>

namespace testing_support {

ModalDriver::ModalDriver(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start();
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::answer(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

void ModalDriver::accept()
{
    answer([](QWidget* modal) {
        if (QDialog* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
        else
            modal->close();
    });
}

void ModalDriver::reject()
{
    answer([](QWidget* modal) { Close(modal); });
}

int ModalDriver::pending() const
{
    return static_cast<int>(m_answers.size());
}

QStringList ModalDriver::unexpected() const
{
    return m_unexpected;
}

void ModalDriver::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (modal == m_lastAnswered) {
        // Its answer ran and left it open: close it rather than spin forever.
        note(modal, QStringLiteral("left open by its answer"));
        return;
    }
    if (m_answers.empty()) {
        note(modal, QStringLiteral("without an answer"));
        return;
    }
    Answer next = std::move(m_answers.front());
    m_answers.pop_front();
    m_lastAnswered = modal;
    next(modal);
    // A dialog that its answer closed may be shown again later.
    if (m_lastAnswered && !m_lastAnswered->isVisible())
        m_lastAnswered = nullptr;
}

void ModalDriver::note(QWidget* modal, const QString& why)
{
    m_unexpected << QStringLiteral("%1 \"%2\" %3")
                        .arg(QString::fromLatin1(modal->metaObject()->className()),
                             modal->windowTitle(), why);
    Close(modal);
}

// reject gives a dialog a Rejected result as it hides it; widgets that are not dialogs can only be
// closed.
void ModalDriver::Close(QWidget* modal)
{
    if (QDialog* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace testing_support
