#ifndef QUILLON_TEST_E2E_E2EPASSCODES_H
#define QUILLON_TEST_E2E_E2EPASSCODES_H

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLayout>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWizardPage>

#include "passcodedialog.h"

// Passcodes as the end-to-end tests' users give and type them: on the
// create-key wizard's passcode page, and on the keypad a key's opening shows.
namespace e2e {

// The passcode page's machine posts its transitions.
inline void SpinPasscodeMachine()
{
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Chooses a passcode on the passcode page with the keypad's buttons, given
// by their index among the page's push buttons ({0, 1, 9, 0, 1, 9}: 1, 2,
// Enter, twice, for the passcode 12).
inline void EnterPasscode(QWizardPage* page, const QList<int>& buttons)
{
    page->findChildren<QRadioButton*>().at(1)->click();
    SpinPasscodeMachine();
    const QList<QPushButton*> keys = page->findChildren<QPushButton*>();
    for (const int index : buttons) {
        keys.at(index)->click();
        SpinPasscodeMachine();
    }
}

// Presses the digits on the keypad of a key's opening, then Enter, as the
// holder does.
inline void TypePasscode(PasscodeDialog* keypad, const QString& digits)
{
    QLayout* outer = keypad->layout();
    QLayout* inner = outer && outer->count() == 1 ? outer->itemAt(0)->layout() : nullptr;
    auto* grid = inner && inner->count() == 2 ? qobject_cast<QGridLayout*>(inner->itemAt(1)->layout()) : nullptr;
    if (!grid)
        qFatal("no keypad");
    auto button = [grid](int row, int column) {
        return qobject_cast<QPushButton*>(grid->itemAtPosition(row, column)->widget());
    };
    for (const QChar digit : digits) {
        const int value = digit.digitValue();
        QTest::mouseClick(value == 0 ? button(3, 1) : button((value - 1) / 3, (value - 1) % 3), Qt::LeftButton);
    }
    QTest::mouseClick(button(3, 0), Qt::LeftButton);
}

} // namespace e2e

#endif
