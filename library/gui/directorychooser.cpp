/*
 * Keeps the installed chooser in a file-level pointer that current() reads on every call, falling
 * back to a default whose chooseDirectories runs a modal QFileDialog.
 */
#include "directorychooser.h"

#include <QDialog>
#include <QFileDialog>

namespace {

const DirectoryChooser* Installed = nullptr;

} // namespace

DirectoryChooser::DirectoryChooser() = default;

DirectoryChooser::~DirectoryChooser() = default;

QStringList DirectoryChooser::chooseDirectories(QWidget* parent, const QString& caption,
                                                const QString& directory) const
{
    QFileDialog dialog(parent, caption, directory);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // Cancelling or closing the window both give the empty list.
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

const DirectoryChooser& DirectoryChooser::current()
{
    // Created on first use and kept until exit.
    static const DirectoryChooser fileDialog;
    return Installed ? *Installed : fileDialog;
}

void DirectoryChooser::setCurrent(const DirectoryChooser* chooser)
{
    Installed = chooser;
}
