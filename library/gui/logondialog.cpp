/*
 * Builds the log-on dialog on top of the network widgets the base dialog has already made. The
 * constructor creates the user widgets and then runs the window, layout and widget steps, which
 * initialize() can run again. The layout stacks a picture, a form of the user and network rows, a
 * rule and a button row into one fixed-size column. The options box shows or hides the network
 * rows, the show-password box switches the echo mode, and the getters trim what was typed.
 */
#include "logondialog.h"

#include <cstddef>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "linguist.h"
#include "networksettings.h"

namespace {

const int MINIMUM_WIDTH = 250;
// Pixels of empty space between the picture, form and rule, and between Cancel and the check
// boxes.
const int GAP = 25;

QSpacerItem* Spacer(int width, int height)
{
    // Minimum policies keep the spacer at least its size, so a 1 on the other axis adds only a
    // pixel there.
    return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

} // namespace

LogonDialog::LogonDialog(QWidget* parent)
    : NetworkDialog(parent),
      m_userNameLabel(new QLabel(tr("UserName"), this)),
      m_userPasswordLabel(new QLabel(tr("UserPassword"), this)),
      m_userNameLineEdit(new QLineEdit(this)),
      m_userPasswordLineEdit(new QLineEdit(this)),
      m_showPasswordCheckBox(new QCheckBox(Linguist::tr("ShowPassword"), this)),
      m_optionsCheckBox(new QCheckBox(Linguist::tr("Options"), this)),
      m_pictureLabel(new QLabel(this)),
      m_lineFrame(new QFrame(this))
{
    m_userNameLineEdit->setObjectName(QStringLiteral("userNameLineEdit"));
    m_userPasswordLineEdit->setObjectName(QStringLiteral("userPasswordLineEdit"));
    m_showPasswordCheckBox->setObjectName(QStringLiteral("showPasswordCheckBox"));
    m_optionsCheckBox->setObjectName(QStringLiteral("optionsCheckBox"));
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));

    // The base constructor has already made the network widgets, so the layout step can place
    // them.
    initializeWindow();
    initializeLayout();
    initializeWidgets();
}

LogonDialog::~LogonDialog() = default;

void LogonDialog::initialize()
{
    // A rerun repeats the three steps only; the object names set in the constructor stay.
    initializeWindow();
    initializeLayout();
    initializeWidgets();
}

void LogonDialog::initializeWindow()
{
    setWindowTitle(tr("LogonDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/log_in.png")));
    setMinimumWidth(MINIMUM_WIDTH);
}

void LogonDialog::initializeLayout()
{
    // initialize() may run again: the widgets move into the new layout.
    delete layout();

    // A missing picture leaves the label empty.
    m_pictureLabel->setPixmap(QPixmap(QStringLiteral(":images/login.jpg")));

    QHBoxLayout* pictureLayout = new QHBoxLayout;
    pictureLayout->addStretch();
    pictureLayout->addWidget(m_pictureLabel);
    pictureLayout->addStretch();

    QFormLayout* formLayout = new QFormLayout;
    formLayout->addRow(m_userNameLabel, m_userNameLineEdit);
    formLayout->addRow(m_userPasswordLabel, m_userPasswordLineEdit);
    formLayout->addRow(m_serverNameLabel, m_serverNameLineEdit);
    formLayout->addRow(m_serverPortLabel, m_serverPortSpinBox);
    formLayout->addRow(m_defaultTimeZoneLabel, m_defaultTimeZoneComboBox);

    m_lineFrame->setFrameShape(QFrame::HLine);
    m_lineFrame->setFrameShadow(QFrame::Raised);

    QHBoxLayout* buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    buttonLayout->addWidget(m_cancelPushButton);
    // Fixed space of GAP pixels, then a stretch, pushes the two check boxes to the right edge.
    buttonLayout->addSpacerItem(Spacer(GAP, 1));
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_showPasswordCheckBox);
    buttonLayout->addWidget(m_optionsCheckBox);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(pictureLayout);
    // The same gap above and below the form.
    layout->addSpacerItem(Spacer(1, GAP));
    layout->addLayout(formLayout);
    layout->addSpacerItem(Spacer(1, GAP));
    layout->addWidget(m_lineFrame);
    layout->addLayout(buttonLayout);
    // The dialog follows its contents: it shrinks and grows as the network
    // rows are hidden and shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the rows top to bottom, then the buttons; without this it
    // would follow the order the widgets were made in and jump from the
    // password to the check boxes. Hidden rows are skipped.
    QWidget* const tabOrder[] = {m_userNameLineEdit,      m_userPasswordLineEdit,   m_serverNameLineEdit,
                                 m_serverPortSpinBox,     m_defaultTimeZoneComboBox, m_okPushButton,
                                 m_cancelPushButton,      m_showPasswordCheckBox,   m_optionsCheckBox};
    // Chains each widget to the next: nine widgets give eight calls, from name to password through
    // show-password to options.
    for (std::size_t i = 1; i < sizeof tabOrder / sizeof tabOrder[0]; ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void LogonDialog::initializeWidgets()
{
    m_userPasswordLineEdit->setEchoMode(QLineEdit::Password);

    // A stored name of only blanks counts as none, so the options box starts checked and the
    // network rows shown.
    const bool haveServerName = !NetworkSettings().getServerName().trimmed().isEmpty();
    m_optionsCheckBox->setChecked(!haveServerName);
    // Called by hand: the signal is connected only below.
    optionsStateChanged(haveServerName ? Qt::Unchecked : Qt::Checked);

    // UniqueConnection keeps a rerun of initialize() from connecting twice, which would call each
    // slot twice per change.
    connect(m_showPasswordCheckBox, &QCheckBox::stateChanged, this, &LogonDialog::toggleShowPassword,
            Qt::UniqueConnection);
    connect(m_optionsCheckBox, &QCheckBox::stateChanged, this, &LogonDialog::optionsStateChanged,
            Qt::UniqueConnection);
}

QString LogonDialog::getUserName() const
{
    return m_userNameLineEdit->text().trimmed();
}

QString LogonDialog::getUserPassword() const
{
    return m_userPasswordLineEdit->text().trimmed();
}

void LogonDialog::setUserName(const QString& userName)
{
    m_userNameLineEdit->setText(userName);
    // With a name given, the caret goes to the password, the field still to fill; an empty name
    // leaves focus where it was.
    if (!userName.isEmpty())
        setFocusUserPassword();
}

void LogonDialog::setFocusUserName()
{
    m_userNameLineEdit->setFocus(Qt::OtherFocusReason);
}

void LogonDialog::setFocusUserPassword()
{
    m_userPasswordLineEdit->setFocus(Qt::OtherFocusReason);
}

void LogonDialog::setFocusServerName()
{
    m_serverNameLineEdit->setFocus(Qt::OtherFocusReason);
}

void LogonDialog::clearUserName()
{
    m_userNameLineEdit->clear();
}

void LogonDialog::clearUserPassword()
{
    m_userPasswordLineEdit->clear();
}

void LogonDialog::clear()
{
    clearUserName();
    clearUserPassword();
}

void LogonDialog::toggleShowPassword(int state)
{
    // Any state but checked, partially checked included, masks the password.
    m_userPasswordLineEdit->setEchoMode(state == Qt::Checked ? QLineEdit::Normal : QLineEdit::Password);
}

void LogonDialog::optionsStateChanged(int state)
{
    const bool visible = (state == Qt::Checked);
    m_serverNameLabel->setVisible(visible);
    m_serverNameLineEdit->setVisible(visible);
    m_serverPortLabel->setVisible(visible);
    m_serverPortSpinBox->setVisible(visible);
    m_defaultTimeZoneLabel->setVisible(visible);
    m_defaultTimeZoneComboBox->setVisible(visible);
    // Focus returns to the name in both states, so it never stays on a row that was just hidden.
    setFocusUserName();
}
