#include "dialogopener.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace dialogopener {

namespace {

const char* const OPENER_PROPERTY = "quillonOpener";

// A guarded pointer: an opener that is gone leads nowhere.
const QWidget* OpenerOf(const QWidget* dialog)
{
    return dialog->property(OPENER_PROPERTY).value<QPointer<QWidget>>().data();
}

} // namespace

void SetOpener(QWidget* dialog, QWidget* opener)
{
    dialog->setProperty(OPENER_PROPERTY, QVariant::fromValue(QPointer<QWidget>(opener)));
}

bool BelongsTo(const QWidget* widget, const QWidget* window)
{
    // Bounded, should openers ever be set in a circle.
    constexpr int LongestChain = 256;
    const QWidget* up = widget;
    for (int step = 0; up != nullptr && step < LongestChain; ++step) {
        const QWidget* parent = up->parentWidget();
        up = parent != nullptr ? parent : OpenerOf(up);
        if (up == window)
            return true;
    }
    return false;
}

} // namespace dialogopener
