/*
 * Edits and stores the message browser's activation mode. The dialog puts a single General tab
 * above OK and Cancel buttons, and the tab checks the radio for the stored mode. OK runs
 * saveValues, which writes the checked radio's id under the settings key, flushes it and closes
 * the dialog accepted; Cancel closes it with nothing written. GetActivationMode reads the same key
 * without building a dialog.
 */
#include "messagebrowseroptionsdialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "linguist.h"
#include "messagebrowseroptionsdialoggeneraltab.h"
#include "settings.h"

namespace {

// The general tab reads this same key through its own literal, so both strings must stay equal.
const char* const ACTIVATION_MODE = "MessageBrowser/Options/ActivationMode";

} // namespace

MessageBrowserOptionsDialog::MessageBrowserOptionsDialog(QWidget* parent)
    : QDialog(parent),
      m_tabWidget(new QTabWidget(this)),
      m_buttonBox(new QDialogButtonBox(this)),
      m_generalTab(new MessageBrowserOptionsDialogGeneralTab(m_tabWidget)),
      m_okPushButton(m_buttonBox->addButton(Linguist::tr("Ok"), QDialogButtonBox::AcceptRole)),
      m_cancelPushButton(m_buttonBox->addButton(Linguist::tr("Cancel"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(tr("MessageBrowserOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/window_gear.png")));
    setMinimumSize(640, 240);
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    m_tabWidget->addTab(m_generalTab, Linguist::tr("GeneralTab"));

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);

    // Stores before accepting, so a caller that reads the mode after the dialog returns accepted
    // sees the new value.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MessageBrowserOptionsDialog::saveValues);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MessageBrowserOptionsDialog::~MessageBrowserOptionsDialog() = default;

int MessageBrowserOptionsDialog::GetActivationMode()
{
    // Returns the stored integer unchecked: a value other than 0 or 1 comes back as it is and only
    // the general tab warns about it.
    return Settings().value(QLatin1String(ACTIVATION_MODE), ShowAllMessages).toInt();
}

void MessageBrowserOptionsDialog::saveValues()
{
    Settings settings;
    // The tab checks one radio when it is built and its group is exclusive, so the id written here
    // is one of the two modes.
    settings.setValue(QLatin1String(ACTIVATION_MODE), m_generalTab->buttonGroup()->checkedId());
    settings.sync();
    accept();
}
