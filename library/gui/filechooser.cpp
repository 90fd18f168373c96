/*
 * Works like DirectoryChooser: current() returns the chooser installed through a file-level
 * pointer, or else a default. The default builds its save dialog by hand and uses the static
 * getter to open.
 */
#include "filechooser.h"

#include <QFileDialog>

namespace {

const FileChooser* Installed = nullptr;

} // namespace

FileChooser::FileChooser() = default;

FileChooser::~FileChooser() = default;

QString FileChooser::chooseSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                        const QString& filter, const QString& defaultSuffix) const
{
    // The static getSaveFileName takes no default suffix: its question would
    // not cover the name the caller writes.
    QFileDialog dialog(parent, caption, path, filter);
    // Save mode is what makes the dialog ask before replacing an existing file.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string if an accepted dialog selected nothing, instead of indexing
    // an empty list.
    return dialog.selectedFiles().value(0);
}

QString FileChooser::chooseOpenFileName(QWidget* parent, const QString& caption,
                                        const QString& directory, const QString& filter) const
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

const FileChooser& FileChooser::current()
{
    static const FileChooser fileDialogs;
    return Installed ? *Installed : fileDialogs;
}

void FileChooser::setCurrent(const FileChooser* chooser)
{
    Installed = chooser;
}
