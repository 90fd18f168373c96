/*
 * Shows a form for a link's address and description and returns both unchanged through its
 * getters. The address field opens with a scheme already filled in. OK stays disabled until a user
 * edit leaves text that Url accepts as secure. The shared dialoglayout helper places the widgets
 * and ties OK and Cancel to accept and reject.
 */
#include "addurldialog.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialoglayout.h"
#include "linguist.h"
#include "url.h"

namespace {

// Caps on how many characters each line edit takes; QLineEdit itself cuts off longer typing or
// pasting.
const int URL_MAXIMUM_LENGTH = 2000;
const int URL_DESCRIPTION_MAXIMUM_LENGTH = 256;

} // namespace

AddUrlDialog::AddUrlDialog(QWidget* parent)
    : QDialog(parent),
      m_urlLabel(new QLabel(tr("Url:"), this)),
      m_urlDescriptionLabel(new QLabel(tr("UrlDescription:"), this)),
      m_urlLineEdit(new QLineEdit(this)),
      m_urlDescriptionLineEdit(new QLineEdit(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    setWindowTitle(tr("AddUrlDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/compass.png")));
    m_urlLineEdit->setObjectName(QStringLiteral("urlLineEdit"));
    m_urlDescriptionLineEdit->setObjectName(QStringLiteral("urlDescriptionLineEdit"));
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));

    m_urlLineEdit->setMaxLength(URL_MAXIMUM_LENGTH);
    // setText does not emit textEdited, so this prefill never reaches urlEdited.
    m_urlLineEdit->setText(QStringLiteral("https://"));
    m_urlDescriptionLineEdit->setMaxLength(URL_DESCRIPTION_MAXIMUM_LENGTH);
    // Only a user edit can enable OK: the initial text is no address yet.
    m_okPushButton->setEnabled(false);

    dialoglayout::LayOutTwoFields(this, m_urlLabel, m_urlLineEdit, m_urlDescriptionLabel, m_urlDescriptionLineEdit,
                                  m_okPushButton, m_cancelPushButton);
    // Only textEdited is watched: it fires on each user keystroke or paste, but not on a
    // programmatic setText.
    connect(m_urlLineEdit, &QLineEdit::textEdited, this, &AddUrlDialog::urlEdited);
}

AddUrlDialog::~AddUrlDialog() = default;

QString AddUrlDialog::getUrl() const
{
    return m_urlLineEdit->text();
}

QString AddUrlDialog::getUrlDescription() const
{
    return m_urlDescriptionLineEdit->text();
}

void AddUrlDialog::urlEdited(QString text)
{
    // Recomputed from the whole current text on every edit, so a later edit that breaks the
    // address turns OK off again.
    m_okPushButton->setEnabled(Url(text).isSecure());
}
