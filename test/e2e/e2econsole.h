#ifndef QUILLON_TEST_E2E_E2ECONSOLE_H
#define QUILLON_TEST_E2E_E2ECONSOLE_H

// The console as the end-to-end tests start it, and typing as a user types.
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QString>
#include <QTest>

#include "consoleview.h"
#include "consolewindowfactory.h"

// The program's console, except that quitting is only counted: the test's
// own event loop must go on.
class E2eConsole : public ConsoleView
{
public:
    explicit E2eConsole(QWidget* parent) : ConsoleView(parent) {}
    int quits = 0;

protected:
    void quitApplication() override { ++quits; }
};

class E2eConsoleFactory : public ConsoleWindowFactory
{
public:
    AbstractViewWindow* create(QWidget* parent) const override
    {
        E2eConsole* console = new E2eConsole(parent);
        created = console;
        return console;
    }

    mutable QPointer<E2eConsole> created;
};

// Types into a line edit as a user does: select what is there, then type.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline void TypePort(QSpinBox* box, int port)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(port));
    QTest::keyClick(box, Qt::Key_Tab);
}

#endif
