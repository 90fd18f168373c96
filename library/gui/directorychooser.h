#ifndef QUILLON_GUI_DIRECTORYCHOOSER_H
#define QUILLON_GUI_DIRECTORYCHOOSER_H

#include <QString>
#include <QStringList>

class QWidget;

// Asks the user for a directory with a modal file dialog. Dialogs reach the
// file dialog only through the installed chooser, so that a test can answer
// in its place without a file dialog waiting for a person.
class DirectoryChooser
{
public:
    DirectoryChooser();
    virtual ~DirectoryChooser();
    DirectoryChooser(const DirectoryChooser&) = delete;
    DirectoryChooser& operator=(const DirectoryChooser&) = delete;

    // Runs a file dialog in directory mode (directories only, no filter) with
    // the given parent, caption and start directory. The selected paths when
    // it was accepted, else none.
    virtual QStringList chooseDirectories(QWidget* parent, const QString& caption,
                                          const QString& directory) const;

    // The installed chooser; the file dialog above unless one was installed.
    static const DirectoryChooser& current();
    // Installs `chooser` (not owned); nullptr restores the file dialog.
    static void setCurrent(const DirectoryChooser* chooser);
};

#endif
