#ifndef QUILLON_GUI_DIALOGOPENER_H
#define QUILLON_GUI_DIALOGOPENER_H

class QWidget;

// Some dialogs are top-level windows without a parent widget (print preview,
// message boxes and dialogs that must not sit on top of their window). A
// window that must end every dialog it opened (a session that expires) finds
// those through the widget that opened them, recorded here.
namespace dialogopener {

// Records that `opener` opened `dialog`; `dialog` has no parent widget.
void SetOpener(QWidget* dialog, QWidget* opener);

// Whether `widget` belongs to `window`: through its parent widgets, or
// through the widget that opened it or one of its parents.
bool BelongsTo(const QWidget* widget, const QWidget* window);

} // namespace dialogopener

#endif
