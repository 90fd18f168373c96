#ifndef QUILLON_GUI_ABSTRACTVIEWWINDOW_H
#define QUILLON_GUI_ABSTRACTVIEWWINDOW_H

#include <string>

#include <QString>
#include <QVariant>

#include "abstractmainwindow.h"
#include "mode.h"

class QAction;
class QIcon;
class QMenu;
class QObject;
class QStatusBar;
class QToolBar;
class QWidget;

// What every top-level window of the client has: the File, Edit, View, Tools
// and Help menus, the standard tool bar, the status bar, a mode machine that
// switches the enabled and checked states of its actions, the action
// factories, the caption format and the about box. A window is at least
// 800 x 600 and deletes itself when it is closed.
class AbstractViewWindow : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit AbstractViewWindow(QWidget* parent = nullptr);
    ~AbstractViewWindow() override;

    // Keep QWidget's own overloads reachable beside the factories below.
    using AbstractMainWindow::addAction;

    int registerMode(int parent, const std::string& name);
    int registerMode(const std::string& name, int parent);
    void registerProp(int mode, Mode::Condition condition, QObject* object,
                      const std::string& property, const QVariant& value);
    void registerTran(int from, int to);
    void setMode(int mode);
    int getMode() const;
    std::string getModeName(int mode) const;

    // Each creates a new action owned by `parent`. A status tip is set only
    // when it is not empty; no factory sets a tool tip.
    QAction* addAction(QObject* parent, const QString& text, const QString& statusTip);
    QAction* addAction(QObject* parent, QMenu* menu, const QString& text,
                       const QString& statusTip);
    QAction* addAction(QObject* parent, const QIcon& icon, const QString& text,
                       const QString& statusTip);
    QAction* addAction(QObject* parent, QMenu* menu, const QIcon& icon, const QString& text,
                       const QString& statusTip);
    // The shortcut text is read in the native text format; an empty text
    // leaves the action without a shortcut.
    QAction* addAction(QObject* parent, QMenu* menu, const QString& text,
                       const QString& shortcut, const QString& statusTip);
    QAction* addAction(QObject* parent, QMenu* menu, const QIcon& icon, const QString& text,
                       const QString& shortcut, const QString& statusTip);

    // "title [user @ server]", "title [server]", or the title alone when no
    // server is known.
    void setWindowCaption(const QString& title, const QString& serverName,
                          const QString& userName);

    // A window calls this before it puts its actions on the standard tool bar.
    void initializeStandardToolBar();

protected slots:
    void helpAbout();
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

protected:
    QMenu* m_fileMenu;
    QMenu* m_editMenu;
    QMenu* m_viewMenu;
    QMenu* m_toolsMenu;
    QMenu* m_helpMenu;
    // The menu bar's actions of the five menus; hiding one hides its menu.
    QAction* m_fileMenuAction;
    QAction* m_editMenuAction;
    QAction* m_viewMenuAction;
    QAction* m_toolsMenuAction;
    QAction* m_helpMenuAction;
    QToolBar* m_standardToolBar;
    QStatusBar* m_statusBar;
    Mode* m_mode;
};

#endif
