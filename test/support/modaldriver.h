#ifndef QUILLON_TEST_SUPPORT_MODALDRIVER_H
#define QUILLON_TEST_SUPPORT_MODALDRIVER_H

#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace testing_support {

// Answers the modal dialogs and message boxes that the code under test opens.
// A zero-interval timer runs inside their event loops and hands the active
// modal widget to the next queued answer, which is expected to close it
// (accept, reject, click a button). Answers are used once each, in the order
// they were queued. So that no test can ever hang on a modal widget:
// - one that appears with no answer left is rejected and noted as unexpected;
// - one whose answer did not close it, or whose type did not fit the answer,
//   is rejected and noted too.
// Create the driver before the code that opens modal widgets runs.
class ModalDriver : public QObject
{
    Q_OBJECT

public:
    using Answer = std::function<void(QWidget* modal)>;

    explicit ModalDriver(QObject* parent = nullptr);
    ~ModalDriver() override;
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Queues an answer for the next modal widget.
    void answer(Answer answer);

    // Queues an answer for the next modal widget, which must be a T.
    template <class T>
    void answer(std::function<void(T* modal)> typed)
    {
        answer(Answer([this, typed](QWidget* modal) {
            if (T* widget = qobject_cast<T*>(modal)) {
                typed(widget);
                return;
            }
            note(modal, QStringLiteral("of an unexpected type"));
        }));
    }

    // Queues an answer that accepts (or rejects) the next modal dialog as it is.
    void accept();
    void reject();

    // Answers queued but not used yet.
    int pending() const;
    // One line per modal widget that the driver had to close by itself.
    QStringList unexpected() const;

private slots:
    void poll();

private:
    void note(QWidget* modal, const QString& why);
    static void Close(QWidget* modal);

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QPointer<QWidget> m_lastAnswered;
    QStringList m_unexpected;
};

} // namespace testing_support

#endif
