/*
 * Builds the shared group form: two labelled line edits in a grid, a separator, and OK and Cancel
 * at the two ends of a row. OK accepts and Cancel rejects the dialog. The caller then reads the
 * trimmed texts through the getters, and may refill the fields with showTyped before running it
 * again.
 */
#include "creategroupdialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "linguist.h"

namespace {

const int MINIMUM_WIDTH = 300;
const int SEPARATOR_MINIMUM_HEIGHT = 10;

} // namespace

CreateGroupDialog::CreateGroupDialog(QWidget* parent)
    : QDialog(parent),
      m_groupNameLabel(new QLabel(tr("GroupName"), this)),
      m_groupDescriptionLabel(new QLabel(tr("GroupDescription"), this)),
      m_groupNameLineEdit(new QLineEdit(this)),
      m_groupDescriptionLineEdit(new QLineEdit(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    setWindowTitle(tr("CreateGroupDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/users_add.png")));
    setMinimumWidth(MINIMUM_WIDTH);

    // With a buddy set, a mnemonic in the translated label text moves focus to its line edit.
    m_groupNameLabel->setBuddy(m_groupNameLineEdit);
    m_groupDescriptionLabel->setBuddy(m_groupDescriptionLineEdit);

    QGridLayout* fieldLayout = new QGridLayout;
    fieldLayout->addWidget(m_groupNameLabel, 0, 0);
    fieldLayout->addWidget(m_groupNameLineEdit, 0, 1);
    fieldLayout->addWidget(m_groupDescriptionLabel, 1, 0);
    fieldLayout->addWidget(m_groupDescriptionLineEdit, 1, 1);

    QFrame* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Raised);
    separator->setMinimumHeight(SEPARATOR_MINIMUM_HEIGHT);

    QHBoxLayout* buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelPushButton);

    // Passing this installs the layout on the dialog; addLayout takes over the nested layouts,
    // which were created without a parent.
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(fieldLayout);
    layout->addWidget(separator);
    layout->addLayout(buttonLayout);

    // OK accepts whatever was typed, empty fields included.
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

CreateGroupDialog::~CreateGroupDialog() = default;

QString CreateGroupDialog::getGroupName() const
{
    // For example "  Sales " reads "Sales", and an all-blank field reads empty.
    return m_groupNameLineEdit->text().trimmed();
}

QString CreateGroupDialog::getGroupDescription() const
{
    return m_groupDescriptionLineEdit->text().trimmed();
}

void CreateGroupDialog::showTyped(const QString& name, const QString& description)
{
    // Sets the texts unchanged, replacing what the fields hold.
    m_groupNameLineEdit->setText(name);
    m_groupDescriptionLineEdit->setText(description);
}
