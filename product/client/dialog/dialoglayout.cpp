/*
 * Lays out a dialog with two fields: labels and line edits in a grid, then a sunken horizontal
 * rule, then OK at the left and Cancel at the right. It also wires OK to accept and Cancel to
 * reject. Every widget passed in ends up owned by the dialog through its layout.
 */
#include "dialoglayout.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialoglayout {

namespace {

const int MINIMUM_WIDTH = 400;
const int SEPARATOR_MINIMUM_HEIGHT = 10;

} // namespace

void LayOutTwoFields(QDialog* dialog, QLabel* firstLabel, QLineEdit* firstEdit, QLabel* secondLabel,
                     QLineEdit* secondEdit, QPushButton* ok, QPushButton* cancel)
{
    dialog->setMinimumWidth(MINIMUM_WIDTH);
    // With a buddy set, a mnemonic in the label text moves focus to its edit.
    firstLabel->setBuddy(firstEdit);
    secondLabel->setBuddy(secondEdit);

    // Created without a parent; the dialog's layout takes it over when addLayout adds it.
    QGridLayout* fieldLayout = new QGridLayout;
    fieldLayout->addWidget(firstLabel, 0, 0);
    fieldLayout->addWidget(firstEdit, 0, 1);
    fieldLayout->addWidget(secondLabel, 1, 0);
    fieldLayout->addWidget(secondEdit, 1, 1);

    QFrame* separator = new QFrame(dialog);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setMinimumHeight(SEPARATOR_MINIMUM_HEIGHT);

    QHBoxLayout* buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(ok);
    // The stretch pushes Cancel to the right edge however wide the dialog grows.
    buttonLayout->addStretch();
    buttonLayout->addWidget(cancel);

    QVBoxLayout* layout = new QVBoxLayout(dialog);
    layout->addLayout(fieldLayout);
    layout->addWidget(separator);
    layout->addLayout(buttonLayout);

    // A disabled OK emits no clicked, so a caller that disables OK also blocks accept this way;
    // Cancel and Escape still reject.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace dialoglayout
