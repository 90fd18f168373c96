/*
 * Builds a two-field form for a new folder's name and description and returns both with
 * surrounding white space removed. Nothing is checked and OK is enabled throughout. The shared
 * layout helper places the widgets and connects OK and Cancel to accept and reject.
 */
#include "createfolderdialog.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialoglayout.h"
#include "linguist.h"

CreateFolderDialog::CreateFolderDialog(QWidget* parent)
    : QDialog(parent),
      m_folderNameLabel(new QLabel(tr("FolderName:"), this)),
      m_folderDescriptionLabel(new QLabel(tr("FolderDescription:"), this)),
      m_folderNameLineEdit(new QLineEdit(this)),
      m_folderDescriptionLineEdit(new QLineEdit(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    setWindowTitle(tr("CreateFolderDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder_add.png")));
    // Object names let the edits and buttons be looked up by name, for example through findChild.
    m_folderNameLineEdit->setObjectName(QStringLiteral("folderNameLineEdit"));
    m_folderDescriptionLineEdit->setObjectName(QStringLiteral("folderDescriptionLineEdit"));
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    dialoglayout::LayOutTwoFields(this, m_folderNameLabel, m_folderNameLineEdit, m_folderDescriptionLabel,
                                  m_folderDescriptionLineEdit, m_okPushButton, m_cancelPushButton);
}

CreateFolderDialog::~CreateFolderDialog() = default;

QString CreateFolderDialog::getFolderName()
{
    // Trimmed on every call: "  Work  " gives "Work", and blanks alone give an empty name.
    return m_folderNameLineEdit->text().trimmed();
}

QString CreateFolderDialog::getFolderDescription()
{
    return m_folderDescriptionLineEdit->text().trimmed();
}
