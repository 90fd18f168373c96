/*
 * Builds message boxes whose labels all show plain text. FromCatalogue turns catalogue line breaks
 * into newlines. SetTexts sets both texts and then makes every label plain and unable to open
 * links. Show combines these into a modal box and returns the button pressed.
 */
#include "plainmessagebox.h"

#include <QLabel>
#include <QRegularExpression>

namespace plainmessagebox {

QString FromCatalogue(const QString& text)
{
    // Compiled once; it matches <br>, <br/> and <br /> in any case, so "a<BR />b" becomes "a\nb".
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    return QString(text).replace(lineBreak, QStringLiteral("\n"));
}

void SetTexts(QMessageBox& box, const QString& text, const QString& informativeText)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(informativeText);
    // The informative label exists only now, with the toolkit's defaults.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
        // Only the link flags are cleared, so other interaction flags such as text selection stay
        // as they were.
        label->setTextInteractionFlags(label->textInteractionFlags()
                                       & ~(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
    }
}

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, QString(), buttons, parent);
    SetTexts(box, text);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace plainmessagebox
