#ifndef QUILLON_GUI_PLAINMESSAGEBOX_H
#define QUILLON_GUI_PLAINMESSAGEBOX_H

#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes whose texts embed what users wrote: the names, subjects,
// descriptions and titles of records. Every label of such a box shows plain
// text and opens no link, the informative text included (the toolkit gives
// that label its own defaults: rich text when it looks like it, links that
// open).
namespace plainmessagebox {

// A catalogue text for a box: the catalogue breaks its lines with <br>,
// which a plain-text box shows as line breaks. Values are inserted into the
// result afterwards (QString::arg), so that what users wrote is shown as they
// wrote it, markup included.
QString FromCatalogue(const QString& text);

// Sets the box's text and informative text (none when empty) as plain text.
void SetTexts(QMessageBox& box, const QString& text, const QString& informativeText = QString());

// A modal box with the icon, title, text and buttons, as QMessageBox's own
// warning, information and question functions show one, but in plain text.
QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace plainmessagebox

#endif
