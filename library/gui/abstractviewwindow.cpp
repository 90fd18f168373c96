/*
 * The base of the client's top-level windows: the constructor builds the five menus, puts them on
 * the menu bar in order, makes a hidden standard tool bar, takes the status bar and creates the
 * mode machine, whose enter and leave signals reach two virtual slots that derived windows
 * override. The mode functions only forward to that machine. Every action factory funnels into
 * CreateAction, which picks the constructor and optional settings from null pointers and empty
 * texts. The caption is formatted from title, server and user, and the about box shows the license
 * text read from the program's resources.
 */
#include "abstractviewwindow.h"

#include <QAction>
#include <QFile>
#include <QIODevice>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "linguist.h"
#include "textdialog.h"

namespace {

const int MINIMUM_WIDTH = 800;
const int MINIMUM_HEIGHT = 600;
const char* const LICENSE_RESOURCE = ":resources/license.txt";

// A null icon or shortcut pointer leaves that part unset and a null menu leaves the action on no
// menu, so the six public factories differ only in which pointers they pass.
QAction* CreateAction(QObject* parent, QMenu* menu, const QIcon* icon, const QString& text,
                      const QString* shortcut, const QString& statusTip)
{
    QAction* action = icon != nullptr ? new QAction(*icon, text, parent)
                                      : new QAction(text, parent);
    if (shortcut != nullptr)
        action->setShortcut(QKeySequence(*shortcut, QKeySequence::NativeText));
    if (!statusTip.isEmpty())
        action->setStatusTip(statusTip);
    if (menu != nullptr)
        menu->addAction(action);
    return action;
}

} // namespace

AbstractViewWindow::AbstractViewWindow(QWidget* parent)
    : AbstractMainWindow(parent),
      m_fileMenu(new QMenu(Linguist::tr("File"), this)),
      m_editMenu(new QMenu(Linguist::tr("Edit"), this)),
      m_viewMenu(new QMenu(Linguist::tr("View"), this)),
      m_toolsMenu(new QMenu(Linguist::tr("Tools"), this)),
      m_helpMenu(new QMenu(Linguist::tr("Help"), this)),
      m_fileMenuAction(nullptr),
      m_editMenuAction(nullptr),
      m_viewMenuAction(nullptr),
      m_toolsMenuAction(nullptr),
      m_helpMenuAction(nullptr),
      m_standardToolBar(new QToolBar(Linguist::tr("StandardToolbar"), this)),
      m_statusBar(statusBar()),
      m_mode(nullptr)
{
    // Until a window adds it, the tool bar is only a child widget; kept
    // hidden it cannot show up over the menu bar.
    m_standardToolBar->hide();

    // Menus appear on the bar in the order they are added; the returned actions are kept so that a
    // window can hide a whole menu.
    QMenuBar* bar = menuBar();
    m_fileMenuAction = bar->addMenu(m_fileMenu);
    m_editMenuAction = bar->addMenu(m_editMenu);
    m_viewMenuAction = bar->addMenu(m_viewMenu);
    m_toolsMenuAction = bar->addMenu(m_toolsMenu);
    m_helpMenuAction = bar->addMenu(m_helpMenu);

    // Created before the connections below, which need the signal's sender to exist.
    m_mode = new Mode(this);

    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);
    // The window is deleted when it closes, so nothing may keep a plain pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);

    connect(m_mode, &Mode::enterMode, this, &AbstractViewWindow::enterMode);
    connect(m_mode, &Mode::leaveMode, this, &AbstractViewWindow::leaveMode);
}

AbstractViewWindow::~AbstractViewWindow() = default;

// Shows nothing at all when the license resource cannot be opened; no error is reported.
void AbstractViewWindow::helpAbout()
{
    QFile file(QString::fromLatin1(LICENSE_RESOURCE));
    // Text mode turns the resource's line endings into plain newlines before the text is decoded
    // as UTF-8.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    TextDialog dialog(this, Linguist::tr("AboutKVIS"), Linguist::tr("KvisCopyrightNotice"), text);
    // Modal: returns only when the user closes the dialog.
    dialog.exec();
}

// Empty by default, so a window that registers no modes needs no override of either slot.
void AbstractViewWindow::enterMode(int) {}

void AbstractViewWindow::leaveMode(int) {}

int AbstractViewWindow::registerMode(int parent, const std::string& name)
{
    return m_mode->registerMode(parent, name);
}

int AbstractViewWindow::registerMode(const std::string& name, int parent)
{
    return m_mode->registerMode(name, parent);
}

void AbstractViewWindow::registerProp(int mode, Mode::Condition condition, QObject* object,
                                      const std::string& property, const QVariant& value)
{
    m_mode->registerProp(mode, condition, object, property, value);
}

void AbstractViewWindow::registerTran(int from, int to)
{
    m_mode->registerTran(from, to);
}

void AbstractViewWindow::setMode(int mode)
{
    m_mode->setMode(mode);
}

int AbstractViewWindow::getMode() const
{
    return m_mode->getMode();
}

std::string AbstractViewWindow::getModeName(int mode) const
{
    return m_mode->getModeName(mode);
}

QAction* AbstractViewWindow::addAction(QObject* parent, const QString& text,
                                       const QString& statusTip)
{
    return CreateAction(parent, nullptr, nullptr, text, nullptr, statusTip);
}

QAction* AbstractViewWindow::addAction(QObject* parent, QMenu* menu, const QString& text,
                                       const QString& statusTip)
{
    return CreateAction(parent, menu, nullptr, text, nullptr, statusTip);
}

QAction* AbstractViewWindow::addAction(QObject* parent, const QIcon& icon, const QString& text,
                                       const QString& statusTip)
{
    return CreateAction(parent, nullptr, &icon, text, nullptr, statusTip);
}

QAction* AbstractViewWindow::addAction(QObject* parent, QMenu* menu, const QIcon& icon,
                                       const QString& text, const QString& statusTip)
{
    return CreateAction(parent, menu, &icon, text, nullptr, statusTip);
}

QAction* AbstractViewWindow::addAction(QObject* parent, QMenu* menu, const QString& text,
                                       const QString& shortcut, const QString& statusTip)
{
    return CreateAction(parent, menu, nullptr, text, &shortcut, statusTip);
}

QAction* AbstractViewWindow::addAction(QObject* parent, QMenu* menu, const QIcon& icon,
                                       const QString& text, const QString& shortcut,
                                       const QString& statusTip)
{
    return CreateAction(parent, menu, &icon, text, &shortcut, statusTip);
}

// With title "Inbox", server "mail" and user "ann" the caption is "Inbox [ann @ mail]"; without
// the user it is "Inbox [mail]". An empty server shows the title alone even when a user is known,
// and an empty title with a server but no user clears the caption.
void AbstractViewWindow::setWindowCaption(const QString& title, const QString& serverName,
                                          const QString& userName)
{
    // One arg() call per caption: a title or name that itself holds "%2"
    // is shown as it is.
    if (serverName.isEmpty())
        setWindowTitle(title);
    else if (!userName.isEmpty())
        setWindowTitle(QStringLiteral("%1 [%2 @ %3]").arg(title, userName, serverName));
    else if (title.isEmpty())
        setWindowTitle(QString());
    else
        setWindowTitle(QStringLiteral("%1 [%2]").arg(title, serverName));
}

void AbstractViewWindow::initializeStandardToolBar()
{
    m_standardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    // The object name is set first because QMainWindow's saveState and restoreState find tool bars
    // by it; the bar was hidden in the constructor, so it must be shown here.
    QMainWindow::addToolBar(m_standardToolBar);
    m_standardToolBar->show();
}
