#include "filechooser.h"

#include <QFileDialog>

namespace {

const FileChooser* Installed = nullptr;

} // namespace

FileChooser::FileChooser() = default;

FileChooser::~FileChooser() = default;

QString FileChooser::chooseSaveFileName(QWidget* parent, const QString& caption,
                                        const QString& path, const QString& filter) const
{
    return QFileDialog::getSaveFileName(parent, caption, path, filter);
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
