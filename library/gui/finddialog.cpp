/*
 * Sets up the find-only variant of SearchDialog: the inherited label, line edit and two buttons in
 * one row, with its own title, icon and width.
 */
#include "finddialog.h"

#include <QIcon>

FindDialog::FindDialog(QTextEdit& textEdit, QWidget* parent)
    : SearchDialog(textEdit, parent)
{
    initializeLayout();
    connectSignals();
}

FindDialog::~FindDialog() = default;

void FindDialog::initializeLayout()
{
    setWindowTitle(tr("FindDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/magnifying_glass.png")));
    setMinimumWidth(320);
    layOut(makeRow(m_findWhatLabel, m_findWhatLineEdit, m_findPushButton, m_findAllPushButton));
}
