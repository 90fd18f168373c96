/*
 * Runs a modal question box for a delete. It takes the given title and icon, and a minimum width
 * only when it is above zero. The text sits over the name, both set by plainmessagebox as plain
 * text, with OK against a default Cancel.
 */
#include "deletequestion.h"

#include <QMessageBox>

#include "plainmessagebox.h"

bool AskDelete(QWidget* parent, const QString& title, const QIcon& icon, const QString& text,
               const std::string& name, int minimumWidth)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setWindowIcon(icon);
    if (minimumWidth > 0)
        box.setMinimumWidth(minimumWidth);
    plainmessagebox::SetTexts(box, text, QString::fromStdString(name));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
