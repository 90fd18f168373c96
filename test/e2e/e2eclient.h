#ifndef QUILLON_TEST_E2E_E2ECLIENT_H
#define QUILLON_TEST_E2E_E2ECLIENT_H

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTest>

#include "consoleview.h"
#include "consolewindowfactory.h"
#include "logondialog.h"
#include "modaldriver.h"

// What the end-to-end tests of the editor windows share: the program's
// console with quitting only counted, and a log-on typed as a user types it.
namespace e2e {

class Console : public ConsoleView
{
public:
    explicit Console(QWidget* parent) : ConsoleView(parent) {}
    int quits = 0;

protected:
    void quitApplication() override { ++quits; }
};

class ConsoleFactory : public ConsoleWindowFactory
{
public:
    AbstractViewWindow* create(QWidget* parent) const override
    {
        Console* console = new Console(parent);
        created = console;
        return console;
    }

    mutable QPointer<Console> created;
};

template <class T>
T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Logs the demo user on through the console's log-on dialog.
inline bool LogOn(ConsoleView* console, int port)
{
    testing_support::ModalDriver driver;
    driver.answer<LogonDialog>([port](LogonDialog* dialog) {
        Type(Child<QLineEdit>(dialog, "userNameLineEdit"), QStringLiteral("demo"));
        Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), QStringLiteral("demo"));
        QLineEdit* server = Child<QLineEdit>(dialog, "serverNameLineEdit");
        if (server->isVisible() || server->text().isEmpty()) {
            Type(server, QStringLiteral("127.0.0.1"));
            QSpinBox* box = Child<QSpinBox>(dialog, "serverPortSpinBox");
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(port));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
    });
    Child<QAction>(console, "logOnAction")->trigger();
    return console->isLoggedOn() && driver.unexpected().isEmpty();
}

} // namespace e2e

#endif
