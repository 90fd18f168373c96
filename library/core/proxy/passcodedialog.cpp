/*
 * Builds the keypad dialog and turns its button clicks into an entered passcode. The constructor
 * creates the echo field and twelve buttons without parents, and initializeLayout places them in a
 * four-by-three grid under the field; setting the layout on the dialog makes the dialog their
 * parent, so it owns and deletes them. Digit slots append to the echo field, Delete trims it, and
 * Enter copies its text into the stored passcode and closes the dialog with accept or reject.
 */
#include "passcodedialog.h"

#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets have no parent until initializeLayout installs the layout, so it has to run here for
// the dialog to take ownership of them.
PasscodeDialog::PasscodeDialog(QWidget* parent)
    : QDialog(parent),
      m_passcodeEdit(new QLineEdit),
      m_passcode1Button(new QPushButton),
      m_passcode2Button(new QPushButton),
      m_passcode3Button(new QPushButton),
      m_passcode4Button(new QPushButton),
      m_passcode5Button(new QPushButton),
      m_passcode6Button(new QPushButton),
      m_passcode7Button(new QPushButton),
      m_passcode8Button(new QPushButton),
      m_passcode9Button(new QPushButton),
      m_passcode10Button(new QPushButton),
      m_passcode11Button(new QPushButton),
      m_passcode12Button(new QPushButton)
{
    initializeLayout();
}

PasscodeDialog::~PasscodeDialog() = default;

const QString& PasscodeDialog::getPasscode() const
{
    return m_passcode;
}

// Trims only when the value differs from the stored one, and leaves the echo field alone, so the
// keypad keeps whatever text it already shows.
void PasscodeDialog::setPasscode(const QString& passcode)
{
    if (passcode != m_passcode)
        m_passcode = passcode.trimmed();
}

void PasscodeDialog::initializeLayout()
{
    setWindowTitle(tr("PasscodeDialog"));

    // One fixed-pitch font for every key label.
    const QFont font(QStringLiteral("Courier"), 12, QFont::Normal, false);

    // One table row per button, holding its label key, its slot and its grid cell, so the loop
    // below wires all twelve the same way.
    struct Key {
        QPushButton* button;
        const char* label;
        void (PasscodeDialog::*slot)(bool);
        int row;
        int column;
    };
    // Rows 0 to 2 hold keys 1 to 9; row 3 holds Enter, 0 and Delete, the three keys whose slots
    // are not plain digits. Labels are only marked for translation here and translated in the
    // loop.
    const Key keys[] = {
        {m_passcode1Button, QT_TR_NOOP("P01BL"), &PasscodeDialog::passcode1ButtonClicked, 0, 0},
        {m_passcode2Button, QT_TR_NOOP("P02BL"), &PasscodeDialog::passcode2ButtonClicked, 0, 1},
        {m_passcode3Button, QT_TR_NOOP("P03BL"), &PasscodeDialog::passcode3ButtonClicked, 0, 2},
        {m_passcode4Button, QT_TR_NOOP("P04BL"), &PasscodeDialog::passcode4ButtonClicked, 1, 0},
        {m_passcode5Button, QT_TR_NOOP("P05BL"), &PasscodeDialog::passcode5ButtonClicked, 1, 1},
        {m_passcode6Button, QT_TR_NOOP("P06BL"), &PasscodeDialog::passcode6ButtonClicked, 1, 2},
        {m_passcode7Button, QT_TR_NOOP("P07BL"), &PasscodeDialog::passcode7ButtonClicked, 2, 0},
        {m_passcode8Button, QT_TR_NOOP("P08BL"), &PasscodeDialog::passcode8ButtonClicked, 2, 1},
        {m_passcode9Button, QT_TR_NOOP("P09BL"), &PasscodeDialog::passcode9ButtonClicked, 2, 2},
        {m_passcode10Button, QT_TR_NOOP("P10BL"), &PasscodeDialog::passcode10ButtonClicked, 3, 0},
        {m_passcode11Button, QT_TR_NOOP("P11BL"), &PasscodeDialog::passcode11ButtonClicked, 3, 1},
        {m_passcode12Button, QT_TR_NOOP("P12BL"), &PasscodeDialog::passcode12ButtonClicked, 3, 2},
    };

    auto* grid = new QGridLayout;
    for (const Key& key : keys) {
        key.button->setText(tr(key.label));
        key.button->setFont(font);
        // The slots take the clicked signal's checked flag, which they ignore.
        connect(key.button, &QPushButton::clicked, this, key.slot);
        grid->addWidget(key.button, key.row, key.column);
    }

    m_passcodeEdit->setReadOnly(true);
    m_passcodeEdit->setAlignment(Qt::AlignHCenter);
    m_passcodeEdit->setEchoMode(QLineEdit::Password);
    m_passcodeEdit->setFocusPolicy(Qt::NoFocus);

    auto* inner = new QVBoxLayout;
    inner->addWidget(m_passcodeEdit);
    inner->addLayout(grid);
    auto* outer = new QVBoxLayout;
    outer->addLayout(inner);
    setLayout(outer);
}

void PasscodeDialog::enterPasscodeDigit(char digit)
{
    // Appends one character; there is no length limit, so the field grows with every press.
    m_passcodeEdit->setText(m_passcodeEdit->text() + QLatin1Char(digit));
}

void PasscodeDialog::passcode1ButtonClicked(bool)
{
    enterPasscodeDigit('1');
}

void PasscodeDialog::passcode2ButtonClicked(bool)
{
    enterPasscodeDigit('2');
}

void PasscodeDialog::passcode3ButtonClicked(bool)
{
    enterPasscodeDigit('3');
}

void PasscodeDialog::passcode4ButtonClicked(bool)
{
    enterPasscodeDigit('4');
}

void PasscodeDialog::passcode5ButtonClicked(bool)
{
    enterPasscodeDigit('5');
}

void PasscodeDialog::passcode6ButtonClicked(bool)
{
    enterPasscodeDigit('6');
}

void PasscodeDialog::passcode7ButtonClicked(bool)
{
    enterPasscodeDigit('7');
}

void PasscodeDialog::passcode8ButtonClicked(bool)
{
    enterPasscodeDigit('8');
}

void PasscodeDialog::passcode9ButtonClicked(bool)
{
    enterPasscodeDigit('9');
}

// Enter: an empty entry is a rejection, so the caller never sees an empty
// passcode on an accepted keypad.
void PasscodeDialog::passcode10ButtonClicked(bool)
{
    // Copied as typed, without the trimming setPasscode applies; for example 1, 2, Delete, 3,
    // Enter stores 13 and accepts.
    m_passcode = m_passcodeEdit->text();
    if (!m_passcode.isEmpty())
        accept();
    else
        reject();
}

// The key is labelled "0" followed by blanks; it types the digit alone.
void PasscodeDialog::passcode11ButtonClicked(bool)
{
    enterPasscodeDigit('0');
}

// Delete: drops the last digit; nothing happens on an empty field.
void PasscodeDialog::passcode12ButtonClicked(bool)
{
    QString text = m_passcodeEdit->text();
    if (text.isEmpty())
        return;
    text.chop(1);
    m_passcodeEdit->setText(text);
}
