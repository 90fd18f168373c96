/*
 * Keeps an editable list of picture directories in a QListWidget. setPictureDirectories fills it
 * with an optional home entry followed by the stored entries, each listed once. The Add, Edit and
 * Remove buttons change the list through their slots, and getPictureDirectories reads it back
 * without the home entry. Filling and adding both use isListed to skip duplicates, and editing
 * merges entries rather than duplicating them. The home entry has no item flags, so it can never
 * be selected, and the slots that act on the single selected item never reach it.
 */
#include "picturedirectoriesdialog.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "directorychooser.h"
#include "linguist.h"
#include "plainmessagebox.h"

namespace {

// The only item selected, or null when none or several are.
QListWidgetItem* SelectedItem(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

} // namespace

PictureDirectoriesDialog::PictureDirectoriesDialog(QWidget* parent)
    : QDialog(parent),
      m_directoryListWidget(new QListWidget(this)),
      m_addPushButton(new QPushButton(tr("Add"), this)),
      m_editPushButton(new QPushButton(tr("Edit"), this)),
      m_removePushButton(new QPushButton(tr("Remove"), this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    // Object names let findChild locate each widget by name.
    m_directoryListWidget->setObjectName(QStringLiteral("directoryListWidget"));
    m_addPushButton->setObjectName(QStringLiteral("addPushButton"));
    m_editPushButton->setObjectName(QStringLiteral("editPushButton"));
    m_removePushButton->setObjectName(QStringLiteral("removePushButton"));
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    // With single selection at most one row is selected, so SelectedItem returns null only when
    // nothing is selected.
    m_directoryListWidget->setSelectionMode(QAbstractItemView::SingleSelection);

    setWindowTitle(tr("PictureDirectoriesDialogTitle"));
    initializeWidgets();
    initializeLayout();
}

PictureDirectoriesDialog::~PictureDirectoriesDialog() = default;

QListWidget* PictureDirectoriesDialog::getDirectoryListWidget() const
{
    return m_directoryListWidget;
}

void PictureDirectoriesDialog::setPictureDirectories(const QString& homePictureDirectory,
                                                     const QStringList& directories)
{
    // Clearing first makes a second call replace the list rather than append to it.
    m_directoryListWidget->clear();
    m_homePictureDirectory = homePictureDirectory;
    // With an empty home there is no locked row, and getPictureDirectories returns every row.
    if (!homePictureDirectory.isEmpty()) {
        QListWidgetItem* home = new QListWidgetItem(homePictureDirectory, m_directoryListWidget);
        // Without flags the row is greyed out and cannot be selected, so the edit and remove slots
        // never act on it.
        home->setFlags(Qt::NoItemFlags);
    }
    // The editors add every directory they insert a picture from, the home
    // one included; list each once.
    for (const QString& directory : directories) {
        // isListed also sees the home row, so with home "/p" and directories {"/p", "/a", "/a"}
        // the rows are "/p" then "/a".
        if (!isListed(directory))
            m_directoryListWidget->addItem(directory);
    }
}

QStringList PictureDirectoriesDialog::getPictureDirectories() const
{
    QStringList directories;
    for (int row = 0; row < m_directoryListWidget->count(); ++row) {
        const QString directory = m_directoryListWidget->item(row)->text();
        // With home "/p" and rows "/p", "/a", the result is {"/a"}.
        if (m_homePictureDirectory.isEmpty() || directory != m_homePictureDirectory)
            directories << directory;
    }
    return directories;
}

void PictureDirectoriesDialog::addDirectory()
{
    const QStringList selected = DirectoryChooser::current().chooseDirectories(
        this, tr("SelectPictureDirectory"), QStringLiteral("."));
    // A cancelled chooser (no entries) or several chosen entries add nothing.
    if (selected.size() != 1)
        return;
    const QString directory = selected.front();
    if (!isListed(directory))
        m_directoryListWidget->addItem(directory);
}

void PictureDirectoriesDialog::editDirectory()
{
    // Null when nothing is selected, which is always the case while only the home row exists.
    QListWidgetItem* item = SelectedItem(m_directoryListWidget);
    if (!item)
        return;
    const QString oldDirectory = item->text();

    bool accepted = false;
    const QString newDirectory = QInputDialog::getText(this, tr("EditDirectoryDialogTitle"),
                                                       tr("EditDirectoryDialogLabel"),
                                                       QLineEdit::Normal, oldDirectory, &accepted);
    // Cancelling, clearing the text or keeping it unchanged leaves the row as it was.
    if (!accepted || newDirectory.isEmpty() || newDirectory == oldDirectory)
        return;

    // Renaming onto a listed directory merges the two entries: the other one
    // stays where it is and the edited one goes, so no path is listed twice.
    for (int row = 0; row < m_directoryListWidget->count(); ++row) {
        QListWidgetItem* other = m_directoryListWidget->item(row);
        if (other != item && other->text() == newDirectory) {
            // The merge runs before the existence check, so it applies even when newDirectory is
            // not a directory on disk.
            delete m_directoryListWidget->takeItem(m_directoryListWidget->row(item));
            return;
        }
    }

    // isDir is false for a missing path or a file, and then the row keeps its old text.
    if (QFileInfo(newDirectory).isDir()) {
        item->setText(newDirectory);
        return;
    }

    QMessageBox warning(QMessageBox::Warning, tr("DirectoryDoesNotExistDialogTitle"), QString(), QMessageBox::Ok,
                        this);
    // The path goes in as plain informative text, so any markup in it is shown literally.
    plainmessagebox::SetTexts(warning, plainmessagebox::FromCatalogue(tr("DirectoryDoesNotExist")), newDirectory);
    warning.exec();
}

void PictureDirectoriesDialog::removeDirectory()
{
    QListWidgetItem* item = SelectedItem(m_directoryListWidget);
    if (!item)
        return;
    delete m_directoryListWidget->takeItem(m_directoryListWidget->row(item));
}

void PictureDirectoriesDialog::initializeWidgets()
{
    connect(m_addPushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::addDirectory);
    connect(m_editPushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::editDirectory);
    connect(m_removePushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::removeDirectory);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PictureDirectoriesDialog::initializeLayout()
{
    QVBoxLayout* buttonLayout = new QVBoxLayout;
    buttonLayout->addWidget(m_addPushButton);
    buttonLayout->addWidget(m_editPushButton);
    buttonLayout->addWidget(m_removePushButton);
    // The stretch pushes Ok and Cancel to the bottom of the button column.
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_okPushButton);
    buttonLayout->addWidget(m_cancelPushButton);

    // Given this as parent, the layout becomes the dialog's layout; it takes ownership of
    // buttonLayout through addLayout.
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->addWidget(m_directoryListWidget);
    layout->addLayout(buttonLayout);
}

bool PictureDirectoriesDialog::isListed(const QString& directory) const
{
    for (int row = 0; row < m_directoryListWidget->count(); ++row) {
        // The comparison is exact and case-sensitive, so "/a" and "/a/" count as different
        // directories.
        if (m_directoryListWidget->item(row)->text() == directory)
            return true;
    }
    return false;
}
