/*
 * Builds a two-field form for a new document's name and description and returns both with leading
 * and trailing white space removed. It checks nothing and leaves OK enabled from the start.
 * dialoglayout::LayOutTwoFields does the layout and connects OK and Cancel to accept and reject.
 */
#include "createdocumentdialog.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialoglayout.h"
#include "linguist.h"

CreateDocumentDialog::CreateDocumentDialog(QWidget* parent)
    : QDialog(parent),
      m_documentNameLabel(new QLabel(tr("DocumentName:"), this)),
      m_documentDescriptionLabel(new QLabel(tr("DocumentDescription:"), this)),
      m_documentNameLineEdit(new QLineEdit(this)),
      m_documentDescriptionLineEdit(new QLineEdit(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    setWindowTitle(tr("CreateDocumentDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_add.png")));
    // Object names make the edits and buttons reachable by name, for example through findChild.
    m_documentNameLineEdit->setObjectName(QStringLiteral("documentNameLineEdit"));
    m_documentDescriptionLineEdit->setObjectName(QStringLiteral("documentDescriptionLineEdit"));
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    dialoglayout::LayOutTwoFields(this, m_documentNameLabel, m_documentNameLineEdit, m_documentDescriptionLabel,
                                  m_documentDescriptionLineEdit, m_okPushButton, m_cancelPushButton);
}

CreateDocumentDialog::~CreateDocumentDialog() = default;

QString CreateDocumentDialog::getDocumentName()
{
    // Trimmed on each call, so "  Notes " gives "Notes" and a name of only spaces comes back
    // empty.
    return m_documentNameLineEdit->text().trimmed();
}

QString CreateDocumentDialog::getDocumentDescription()
{
    // Same trimming as the name; an untouched field gives an empty string.
    return m_documentDescriptionLineEdit->text().trimmed();
}
