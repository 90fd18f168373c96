/*
 * Builds the part of the console that every console window shares: a read-only log pane as the
 * central widget, the log-on, log-off, network settings, view log and about actions, and two
 * registered modes that decide which of those actions are enabled. Audit events that reach
 * receiveEvent get a local time and the host name in front, and they are added to the pane only
 * while View Log is checked; unchecking it clears the pane and greys its background. The
 * constructor calls none of the initialize steps: a subclass calls them from its own constructor,
 * and only initializeViewMenu connects View Log to toggleViewLog. An authentication reply ends
 * either in a timed status-bar text or in a message box, chosen from a table keyed by the major
 * error code.
 */
#include "abstractconsoleview.h"

#include <chrono>

#include <unistd.h>

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include "cef.h"
#include "clock.h"
#include "linguist.h"
#include "mouseselectionguard.h"
#include "networksettings.h"
#include "networksettingsdialog.h"

namespace {

// The log pane's base while the log view is off, and while it is on.
const QColor LOG_OFF_BASE_COLOR(211, 211, 211);
const QColor LOG_ON_BASE_COLOR(255, 255, 255);

// Milliseconds, the unit QStatusBar::showMessage takes, so a status text stays for ten seconds.
constexpr int STATUS_MESSAGE_TIMEOUT = 10000;

// The marker is searched for in the escaped line. It has none of the characters that toHtmlEscaped
// changes, so the plain form and the escaped form are the same text.
const QString FAILURE_TEXT = QStringLiteral("outcome=failure");
// The same marker words wrapped in red; only this part of a failure line is coloured.
const QString FAILURE_MARKUP = QStringLiteral("<font color=\"red\">outcome=failure</font>");

// One row of the log-on error table: the major code it matches, the icon of the box, and the
// untranslated source key. QT_TRANSLATE_NOOP only marks the key, and tr translates it when the box
// is shown.
struct AuthenticateError
{
    common::Ercode majorErcode;
    QMessageBox::Icon icon;
    const char* key;
};

// Every major error code with a text of its own; any other one gets the
// default text with both codes.
const AuthenticateError AUTHENTICATE_ERRORS[] = {
    {common::er::NO_REPLY_MAJOR, QMessageBox::Warning, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceNoReplyEr")},
    {common::er::DATABASE_CONNECTION, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserDatabaseConnectionEr")},
    {common::er::DATABASE_EXECUTE_STATEMENT, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserDatabaseExecuteStatementEr")},
    {common::er::DATABASE_INVALID_ARGUMENT, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserDatabaseInvalidArgumentEr")},
    {common::er::DATABASE_NULL_POINTER, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserDatabaseNullPointerEr")},
    {common::er::DATABASE_PREPARE_STATEMENT, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserDatabasePrepareStatementEr")},
    {common::er::SERVICE_BAD_PASSWORD, QMessageBox::Warning, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceBadPasswordEr")},
    {common::er::SERVICE_BAD_SEQUENCE_VALUE, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceBadSequenceValueEr")},
    {common::er::SERVICE_DECRYPTION_AUTHENTICATION, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceDecryptionAuthenticationEr")},
    {common::er::SERVICE_ENCRYPTION_AUTHENTICATION, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceEncryptionAuthenticationEr")},
    {common::er::SERVICE_INSERT_SESSION_RECORD, QMessageBox::Critical, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceInsertSessionRecordEr")},
    {common::er::SERVICE_INVALID_MAJOR_PROTOCOL, QMessageBox::Warning, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceInvalidMajorProtocolEr")},
    {common::er::SERVICE_INVALID_MINOR_PROTOCOL, QMessageBox::Warning, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceInvalidMinorProtocolEr")},
    {common::er::SERVICE_NO_USER_FOUND, QMessageBox::Warning, QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserServiceNoUserFoundEr")},
};

// Only the Base role changes, in every colour group, so the pane's background changes whether the
// window is active, inactive or disabled.
void SetBaseColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::Base, color);
    widget->setPalette(palette);
}

// The machine's host name, or an empty text when it cannot be read; read
// as the audit lines read it, so both name the same host.
QString HostName()
{
    return QString::fromLocal8Bit(cef::HostName());
}

} // namespace

// Each action is created in the menu given by the base's menu pointer, so those menus have to
// exist once the base constructor returns. The about action gets no icon and an empty status tip.
// Both modes are registered here, so their ids exist before initializeMode attaches props to them.
AbstractConsoleView::AbstractConsoleView(QWidget* parent)
    : AbstractViewWindow(parent),
      m_logOnAction(addAction(this, m_fileMenu, QIcon(QStringLiteral(":icons/32x32/log_in.png")),
                              tr("LogOn"), tr("LogOnStatusTip"))),
      m_logOffAction(addAction(this, m_fileMenu, QIcon(QStringLiteral(":icons/32x32/log_out.png")),
                               tr("LogOff"), tr("LogOffStatusTip"))),
      m_networkSettingsAction(addAction(this, m_editMenu,
                                        QIcon(QStringLiteral(":icons/32x32/client_network.png")),
                                        tr("NetworkSettings"), tr("NetworkSettingsStatusTip"))),
      m_viewLogAction(addAction(this, m_viewMenu, QIcon(QStringLiteral(":icons/32x32/history2.png")),
                                tr("ViewLog"), tr("ViewLogStatusTip"))),
      m_aboutAction(addAction(this, m_helpMenu, Linguist::tr("AboutKVIS"), QString())),
      m_logTextEdit(new QTextEdit(this)),
      m_loggedOffMode(registerMode(-1, std::string())),
      m_loggedOnMode(registerMode(-1, std::string()))
{
    // Fixed object names make each action and the log pane reachable through QObject::findChild.
    m_logOnAction->setObjectName(QStringLiteral("logOnAction"));
    m_logOffAction->setObjectName(QStringLiteral("logOffAction"));
    m_networkSettingsAction->setObjectName(QStringLiteral("networkSettingsAction"));
    m_viewLogAction->setObjectName(QStringLiteral("viewLogAction"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    m_logTextEdit->setObjectName(QStringLiteral("logTextEdit"));
    // Audit lines name users' records: another program reads them only
    // through a copy.
    MouseSelectionGuard::install(m_logTextEdit);

    // View Log is not connected here; initializeViewMenu makes it checkable and connects its
    // toggled signal.
    connect(m_logOnAction, &QAction::triggered, this, &AbstractConsoleView::logOn);
    connect(m_logOffAction, &QAction::triggered, this, &AbstractConsoleView::logOff);
    connect(m_networkSettingsAction, &QAction::triggered, this,
            &AbstractConsoleView::networkSettings);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractConsoleView::helpAbout);
}

AbstractConsoleView::~AbstractConsoleView() = default;

int AbstractConsoleView::getLoggedOffMode() const
{
    return m_loggedOffMode;
}

int AbstractConsoleView::getLoggedOnMode() const
{
    return m_loggedOnMode;
}

// Logged on means the current mode is exactly the logged-on mode; any other mode id counts as not
// logged on.
bool AbstractConsoleView::isLoggedOn() const
{
    return getMode() == m_loggedOnMode;
}

// The actions were already placed in the File menu by the constructor; this step only shows their
// icons there.
void AbstractConsoleView::initializeFileMenu()
{
    m_logOnAction->setIconVisibleInMenu(true);
    m_logOffAction->setIconVisibleInMenu(true);
}

void AbstractConsoleView::initializeEditMenu()
{
    m_networkSettingsAction->setIconVisibleInMenu(true);
}

// View Log starts unchecked, so audit lines are dropped until the user checks it. setChecked comes
// before the connection, so this call cannot reach toggleViewLog.
void AbstractConsoleView::initializeViewMenu()
{
    m_viewLogAction->setIconVisibleInMenu(true);
    m_viewLogAction->setCheckable(true);
    m_viewLogAction->setChecked(false);
    connect(m_viewLogAction, &QAction::toggled, this, &AbstractConsoleView::toggleViewLog);
}

// The base toolbar is filled first. This class's actions then follow, each group closed by a
// separator, and a subclass that calls this step first adds its own actions after them.
void AbstractConsoleView::initializeStandardToolBar()
{
    AbstractViewWindow::initializeStandardToolBar();
    m_logOnAction->setToolTip(tr("LogOnToolTip"));
    m_logOffAction->setToolTip(tr("LogOffToolTip"));
    m_networkSettingsAction->setToolTip(tr("NetworkSettingsToolTip"));
    m_viewLogAction->setToolTip(tr("ViewLogToolTip"));

    m_standardToolBar->addAction(m_logOnAction);
    m_standardToolBar->addAction(m_logOffAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_networkSettingsAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewLogAction);
    m_standardToolBar->addSeparator();
}

// Entering the logged-off mode enables only log-on and network settings. Entering the logged-on
// mode turns all four the other way, so the network settings cannot change during a session and
// the log can be viewed only while logged on.
void AbstractConsoleView::initializeMode()
{
    const char* const enabled = "enabled";
    registerProp(m_loggedOffMode, Mode::Entering, m_logOnAction, enabled, true);
    registerProp(m_loggedOffMode, Mode::Entering, m_logOffAction, enabled, false);
    registerProp(m_loggedOffMode, Mode::Entering, m_networkSettingsAction, enabled, true);
    registerProp(m_loggedOffMode, Mode::Entering, m_viewLogAction, enabled, false);

    registerProp(m_loggedOnMode, Mode::Entering, m_logOnAction, enabled, false);
    registerProp(m_loggedOnMode, Mode::Entering, m_logOffAction, enabled, true);
    registerProp(m_loggedOnMode, Mode::Entering, m_networkSettingsAction, enabled, false);
    registerProp(m_loggedOnMode, Mode::Entering, m_viewLogAction, enabled, true);
}

// The log pane becomes the central widget, so it fills the window between the toolbar and the
// status bar.
void AbstractConsoleView::initializeWindow()
{
    setCentralWidget(m_logTextEdit);
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/shield_key.png")));
}

// The pane starts with the off colour to match View Log's unchecked start. Read-only keeps the
// audit text from being edited, and no-wrap keeps each event on one visual line.
void AbstractConsoleView::initializeLogTextEdit()
{
    SetBaseColor(m_logTextEdit, LOG_OFF_BASE_COLOR);
    m_logTextEdit->setReadOnly(true);
    m_logTextEdit->setLineWrapMode(QTextEdit::NoWrap);
}

// Returns early for anything that is not an audit event, for any event while View Log is off, and
// for an empty event. The minor code is never looked at.
void AbstractConsoleView::receiveEvent(const common::Evcode majorEvcode, const common::Evcode,
                                       const std::string& event)
{
    if (majorEvcode != common::ev::AUDIT || !m_viewLogAction->isChecked() || event.empty())
        return;
    // Without a host name no line is written, so every line shown has the same prefix.
    const QString hostName = HostName();
    if (hostName.isEmpty())
        return;
    // The time comes from utils::Clock, is turned into milliseconds since the epoch and is shown
    // in local time.
    const qint64 milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    utils::Clock::Now().time_since_epoch())
                                    .count();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    // The US English locale keeps the month abbreviation in English whatever the user's locale is;
    // a line then starts like "Mar 05 14:07:09 host ".
    const QString prefix = QLocale(QLocale::English, QLocale::UnitedStates)
                               .toString(now, QStringLiteral("MMM dd hh:mm:ss"))
        + QLatin1Char(' ') + hostName + QLatin1Char(' ');
    appendLogLine(prefix + QString::fromStdString(event));
}

// A line is text from the audit trail and carries names that users chose
// (documents, folders, subjects). It is never read as markup: a line with a
// failure is escaped as a whole and only the failure marker is coloured; any
// other line goes in as plain text.
void AbstractConsoleView::appendLogLine(const QString& line)
{
    // Whether the view was at the bottom has to be read before inserting, because inserting raises
    // the maximum. The view follows new lines only when the user had not scrolled up.
    QScrollBar* scrollBar = m_logTextEdit->verticalScrollBar();
    const bool atBottom = scrollBar->value() >= scrollBar->maximum();

    QTextDocument* document = m_logTextEdit->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // A new block separates each line from the one before. The first line goes into the empty
    // document's own block, so no blank line comes first. The empty char format keeps the new
    // block from taking the red of a failure marker just before it.
    if (!document->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());

    const QString escaped = line.toHtmlEscaped();
    // The test runs on the escaped text. For example "x outcome=failure <a>" becomes "x <font
    // color="red">outcome=failure</font> &lt;a&gt;".
    if (escaped.contains(FAILURE_TEXT)) {
        QString markup = escaped;
        markup.replace(FAILURE_TEXT, FAILURE_MARKUP);
        // Blanks stay as they are in the line.
        cursor.insertHtml(QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(markup));
    } else {
        // Plain text with an empty format, so no earlier colouring carries over into this line.
        cursor.insertText(line, QTextCharFormat());
    }

    if (atBottom)
        scrollBar->setValue(scrollBar->maximum());
}

// Turning the view off also clears the pane, so lines received earlier do not come back when it is
// turned on again.
void AbstractConsoleView::toggleViewLog(bool toggled)
{
    if (toggled) {
        SetBaseColor(m_logTextEdit, LOG_ON_BASE_COLOR);
    } else {
        SetBaseColor(m_logTextEdit, LOG_OFF_BASE_COLOR);
        m_logTextEdit->clear();
    }
}

// A cancelled dialog changes nothing. On accept, the port (cast to unsigned), the server name and
// the default time zone are written through NetworkSettings.
void AbstractConsoleView::networkSettings()
{
    NetworkSettingsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    NetworkSettings settings;
    settings.setServerPort(static_cast<unsigned int>(dialog.getServerPort()));
    settings.setServerName(dialog.getServerName());
    settings.setDefaultTimeZone(dialog.getDefaultTimeZone());
}

// Success shows only a timed status text. Any other code opens a modal box, which starts as
// Critical with the default text holding both codes.
void AbstractConsoleView::authenticateUserReplyHandler(const common::Opcode, const common::Opcode,
                                                       const std::string&,
                                                       const common::Ercode majorErcode,
                                                       const common::Ercode minorErcode,
                                                       const std::string&)
{
    if (majorErcode == common::er::SUCCESS) {
        m_statusBar->showMessage(tr("AuthenticateUserNoEr"), STATUS_MESSAGE_TIMEOUT);
        return;
    }

    QMessageBox::Icon icon = QMessageBox::Critical;
    QString text = tr("AuthenticateUserDefaultEr").arg(majorErcode).arg(minorErcode);
    // A reply came but could not be read: not "no reply".
    const bool unreadable = majorErcode == common::er::NO_REPLY_MAJOR
                            && minorErcode == common::er::UNREADABLE_REPLY_MINOR;
    if (unreadable) {
        icon = QMessageBox::Warning;
        text = tr("AuthenticateUserServiceUnreadableReplyEr");
    }
    // The first row with the same major code wins. The unreadable case skips the table: its major
    // code is NO_REPLY_MAJOR, and that row would otherwise replace the unreadable text.
    for (const AuthenticateError& error : AUTHENTICATE_ERRORS) {
        if (!unreadable && error.majorErcode == majorErcode) {
            icon = error.icon;
            text = tr(error.key);
            break;
        }
    }
    // exec blocks until OK is pressed, so the handler returns only after the user has seen the
    // box.
    QMessageBox box(icon, tr("AuthenticateUser"), text, QMessageBox::Ok, this);
    box.exec();
}

// The close goes ahead only when logOff returns true; a refused log-off leaves the console open.
void AbstractConsoleView::closeEvent(QCloseEvent* event)
{
    if (logOff())
        event->accept();
    else
        event->ignore();
}

void AbstractConsoleView::quitApplication()
{
    QCoreApplication::quit();
}
