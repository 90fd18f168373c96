#ifndef QUILLON_TEST_PROXY_OPENERSCATALOGUE_H
#define QUILLON_TEST_PROXY_OPENERSCATALOGUE_H

#include <QCoreApplication>
#include <QGridLayout>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QTranslator>

#include "passcodedialog.h"

namespace openers_testing {

// Installs the program's English catalogue (the shared texts) and the
// keypad's own, as start-up does. Both live until exit.
inline bool InstallEnglishCatalogues()
{
    auto* program = new QTranslator(QCoreApplication::instance());
    auto* own = new QTranslator(QCoreApplication::instance());
    const bool loaded = program->load(QStringLiteral(":build/client_en.qm"))
        && own->load(QStringLiteral(QUILLON_OPENERS_CATALOGUE));
    QCoreApplication::installTranslator(program);
    QCoreApplication::installTranslator(own);
    return loaded;
}

// The keypad's grid: the second item of the box inside the dialog's layout.
inline QGridLayout* KeypadGrid(const PasscodeDialog& keypad)
{
    QLayout* outer = keypad.layout();
    QLayout* inner = outer && outer->count() == 1 ? outer->itemAt(0)->layout() : nullptr;
    return inner && inner->count() == 2 ? qobject_cast<QGridLayout*>(inner->itemAt(1)->layout()) : nullptr;
}

inline QPushButton* KeypadButton(const PasscodeDialog& keypad, int row, int column)
{
    QGridLayout* grid = KeypadGrid(keypad);
    QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
}

// Clicks the keypad's keys: a digit types it, 'D' is Delete, 'E' is Enter.
// Answers false when a key is not where the pad has it.
inline bool Press(const PasscodeDialog& keypad, const QString& keys)
{
    for (const QChar key : keys) {
        int row = 0;
        int column = 0;
        if (key == QLatin1Char('E')) {
            row = 3;
        } else if (key == QLatin1Char('D')) {
            row = 3;
            column = 2;
        } else if (key == QLatin1Char('0')) {
            row = 3;
            column = 1;
        } else if (key >= QLatin1Char('1') && key <= QLatin1Char('9')) {
            const int digit = key.digitValue();
            row = (digit - 1) / 3;
            column = (digit - 1) % 3;
        } else {
            return false;
        }
        QPushButton* button = KeypadButton(keypad, row, column);
        if (!button)
            return false;
        button->click();
    }
    return true;
}

} // namespace openers_testing

#endif
