#ifndef QUILLON_GUI_FILECHOOSER_H
#define QUILLON_GUI_FILECHOOSER_H

#include <QString>

class QWidget;

// Asks the user for the name of a file to write or to read, with the
// toolkit's modal file dialogs. The panes and editors reach the file dialogs
// only through the installed chooser, so that a test can answer in their
// place without a dialog waiting for a person.
class FileChooser
{
public:
    FileChooser();
    virtual ~FileChooser();
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    // The save dialog of QFileDialog::getSaveFileName with no selected filter
    // and no options, which adds `defaultSuffix` to a name typed without one
    // before it asks whether to replace an existing file; empty when
    // cancelled.
    virtual QString chooseSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                       const QString& filter, const QString& defaultSuffix) const;
    // QFileDialog::getOpenFileName with no selected filter and no options;
    // empty when cancelled.
    virtual QString chooseOpenFileName(QWidget* parent, const QString& caption,
                                       const QString& directory, const QString& filter) const;

    // The installed chooser; the file dialogs above unless one was installed.
    static const FileChooser& current();
    // Installs `chooser` (not owned); nullptr restores the file dialogs.
    static void setCurrent(const FileChooser* chooser);
};

#endif
