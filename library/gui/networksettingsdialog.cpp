/*
 * Lays out the network settings dialog from the base dialog's server, port and time zone widgets.
 * It stacks a form, a raised horizontal rule and a row with OK at the left and Cancel at the
 * right. The constructor runs the window and layout steps once; initialize() runs them again and
 * replaces the old layout.
 */
#include "networksettingsdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const int MINIMUM_WIDTH = 250;
// The rule is given at least 10 pixels of height, which leaves room around its line.
const int MINIMUM_LINE_HEIGHT = 10;

} // namespace

NetworkSettingsDialog::NetworkSettingsDialog(QWidget* parent)
    : NetworkDialog(parent), m_lineFrame(new QFrame(this))
{
    initializeWindow();
    initializeLayout();
}

NetworkSettingsDialog::~NetworkSettingsDialog() = default;

void NetworkSettingsDialog::initialize()
{
    initializeWindow();
    initializeLayout();
}

void NetworkSettingsDialog::initializeWindow()
{
    setWindowTitle(tr("NetworkSettingsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/server_client.png")));
    setMinimumWidth(MINIMUM_WIDTH);
}

void NetworkSettingsDialog::initializeLayout()
{
    // initialize() may run again: the widgets move into the new layout.
    delete layout();

    QFormLayout* formLayout = new QFormLayout;
    // Left alignment keeps the form at the left when the dialog is wider than the form.
    formLayout->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    formLayout->addRow(m_serverNameLabel, m_serverNameLineEdit);
    formLayout->addRow(m_serverPortLabel, m_serverPortSpinBox);
    formLayout->addRow(m_defaultTimeZoneLabel, m_defaultTimeZoneComboBox);

    m_lineFrame->setFrameShape(QFrame::HLine);
    m_lineFrame->setFrameShadow(QFrame::Raised);
    m_lineFrame->setMinimumHeight(MINIMUM_LINE_HEIGHT);

    QHBoxLayout* buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    // The stretch pushes OK to the left edge and Cancel to the right.
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelPushButton);

    // No size constraint is set, so this dialog, unlike the log-on dialog, can be resized.
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(formLayout);
    layout->addWidget(m_lineFrame);
    layout->addLayout(buttonLayout);
}
