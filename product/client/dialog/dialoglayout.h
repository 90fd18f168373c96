#ifndef QUILLON_CLIENT_DIALOG_DIALOGLAYOUT_H
#define QUILLON_CLIENT_DIALOG_DIALOGLAYOUT_H

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialoglayout {

// The layout that the small two-field dialogs share: the labels beside their
// edits in a grid, a sunken line, then OK at the left and Cancel at the right.
// OK accepts and Cancel rejects the dialog.
void LayOutTwoFields(QDialog* dialog, QLabel* firstLabel, QLineEdit* firstEdit, QLabel* secondLabel,
                     QLineEdit* secondEdit, QPushButton* ok, QPushButton* cancel);

} // namespace dialoglayout

#endif
