#include "networkdialog.h"

#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "linguist.h"
#include "networkport.h"
#include "networksettings.h"
#include "timezonedatabase.h"

namespace {

const int MINIMUM_PORT = 1024;
const int MAXIMUM_PORT = 65535;

} // namespace

NetworkDialog::NetworkDialog(QWidget* parent)
    : QDialog(parent),
      // Parented here so that they are never leaked; the subclass's layout
      // places them.
      m_serverNameLabel(new QLabel(tr("ServerName"), this)),
      m_serverPortLabel(new QLabel(tr("ServerPort"), this)),
      m_defaultTimeZoneLabel(new QLabel(tr("DefaultTimeZone"), this)),
      m_serverNameLineEdit(new QLineEdit(this)),
      m_serverPortSpinBox(new QSpinBox(this)),
      m_defaultTimeZoneComboBox(new QComboBox(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    m_serverNameLineEdit->setObjectName(QStringLiteral("serverNameLineEdit"));
    m_serverPortSpinBox->setObjectName(QStringLiteral("serverPortSpinBox"));
    m_defaultTimeZoneComboBox->setObjectName(QStringLiteral("defaultTimeZoneComboBox"));
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));

    const NetworkSettings settings;
    const QString serverName = settings.getServerName();
    const unsigned int storedPort = settings.getServerPort();
    const QString defaultTimeZone = settings.getDefaultTimeZone();

    // Shown as stored: blanks included, so that the user sees what is there.
    if (!serverName.isEmpty())
        m_serverNameLineEdit->setText(serverName);

    // Minimum first: the box shows 1024 until a valid port is set.
    m_serverPortSpinBox->setMinimum(MINIMUM_PORT);
    m_serverPortSpinBox->setMaximum(MAXIMUM_PORT);
    // A stored number beyond the range of int is no port either.
    if (storedPort <= static_cast<unsigned int>(MAXIMUM_PORT)
        && network::IsValidPort(static_cast<int>(storedPort)))
        m_serverPortSpinBox->setValue(static_cast<int>(storedPort));

    // The table lists its regions in byte order; the stored zone must match
    // one of them exactly.
    const TimeZoneDatabase* database = ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
    const std::vector<std::string> regions = database->getTimeZoneDatabase().region_list();
    int current = 0;
    for (const std::string& region : regions) {
        const QString name = QString::fromStdString(region);
        if (name == defaultTimeZone)
            current = m_defaultTimeZoneComboBox->count();
        m_defaultTimeZoneComboBox->addItem(name);
    }
    m_defaultTimeZoneComboBox->setCurrentIndex(m_defaultTimeZoneComboBox->count() > 0 ? current : -1);

    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

NetworkDialog::~NetworkDialog() = default;

QString NetworkDialog::getServerName() const
{
    return m_serverNameLineEdit->text().trimmed();
}

int NetworkDialog::getServerPort() const
{
    return m_serverPortSpinBox->value();
}

QString NetworkDialog::getDefaultTimeZone() const
{
    return m_defaultTimeZoneComboBox->currentText();
}
