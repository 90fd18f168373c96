#ifndef QUILLON_GUI_POPUPMENUCHOOSER_H
#define QUILLON_GUI_POPUPMENUCHOOSER_H

class QAction;
class QMenu;
class QPoint;

// Shows a context menu and waits for the user's choice. Panes reach their
// context menus only through the installed chooser, so that a test can read
// the entries and choose in the user's place without a menu waiting for a
// person.
class PopupMenuChooser
{
public:
    PopupMenuChooser();
    virtual ~PopupMenuChooser();
    PopupMenuChooser(const PopupMenuChooser&) = delete;
    PopupMenuChooser& operator=(const PopupMenuChooser&) = delete;

    // The chosen action, or nullptr when the menu was dismissed.
    virtual QAction* choose(QMenu& menu, const QPoint& globalPosition) const;

    // The installed chooser; the menu's own exec() unless one was installed.
    static const PopupMenuChooser& current();
    // Installs `chooser` (not owned); nullptr restores the menu's own exec().
    static void setCurrent(const PopupMenuChooser* chooser);
};

#endif
