/*
 * Builds the full console: the shared console view plus actions that open the browser and key
 * windows, set the picture directories, restore a document and reset a password, each enabled only
 * in the logged-on mode. Log-on shows the dialog, clears the registry and cryptographer
 * singletons, builds an authentication request and emits it through deliverRequest; receiveReply
 * then routes replies by opcode to the authentication, restore and session-termination handlers. A
 * successful reply with an installed session finishes log-on and loads the user's stored
 * dictionary. Log-off asks first, closes the other windows, stores the dictionary words, sends the
 * session termination and clears the session state before quitting. Flags set with RequestMark
 * around an emit tell receiveReply which replies answer the console's own requests.
 */
#include "consoleview.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "clientauthenticationcontext.h"
#include "consolewizardfactory.h"
#include "cryptographer.h"
#include "dbid.h"
#include "dictionary3.pb.h"
#include "dictionaryentry.h"
#include "failurenotice.h"
#include "heldchanges.h"
#include "document3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "linguist.h"
#include "logondialog.h"
#include "logonsession.h"
#include "messagedispatcher.h"
#include "offbusexchange.h"
#include "readjudge.h"
#include "picturedirectoriesdialog.h"
#include "registry.h"
#include "requestmark.h"
#include "restoredocumentwizard.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "settings.h"
#include "spellchecker.h"
#include "timezonedatabase.h"
#include "updateuserreply3.pb.h"
#include "user3.pb.h"
#include "userreader.h"

using namespace common;

namespace {

// Milliseconds, as QStatusBar::showMessage takes them.
constexpr int STATUS_MESSAGE_TIMEOUT = 10000;

// The size and position given to the geometry restore in initializeWindow.
const QSize DEFAULT_SIZE(640, 480);
const QPoint DEFAULT_POSITION(64, 48);

// The prefix registered with QDir::setSearchPaths, so a path such as "pictures:name.png" is looked
// up in the user's picture search paths.
const QString PICTURES_SEARCH_PREFIX = QStringLiteral("pictures");

// ACE_Singleton with a null mutex: one instance per process, created on first use, with no locking
// on access.
Registry* TheRegistry()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

Cryptographer* TheCryptographer()
{
    return ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

SpellChecker* TheSpellChecker()
{
    return ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
}

// The UTF-8 std::string form that the dispatcher, the time zone database and the request builder
// are given.
std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A log-on counts only when the server component installed both halves of a
// session: the user's record and the session id of the frames to come.
bool SessionInstalled()
{
    const kvis::data::User& user = TheRegistry()->getUser();
    return user.has_user_id() && MessageDispatcher::getSessionId() > 0;
}

// NoReply is kept apart from Refused because it is what makes storeDictionary stop contacting the
// server.
enum class StoreOutcome { Stored, Refused, NoReply };

// One exchange (20, 1). The server answers an insertion with the common
// reply triple; its SQL diagnostic tells whether the row was stored.
StoreOutcome StoreWord(const std::string& request)
{
    // An audited exchange outside the bus; a reply that never arrived counts as NoReply.
    const OffBusExchange::Reply reply =
        OffBusExchange::Audited(op::INSERT_DICTIONARY, tag::DEFAULT, request);
    if (!reply.arrived)
        return StoreOutcome::NoReply;
    if (reply.majorErcode != er::SUCCESS || reply.minorErcode != er::SUCCESS)
        return StoreOutcome::Refused;
    // Even with both codes at success, a payload that parses and carries a non-zero SQL code is a
    // refusal. A payload that does not parse, or has no diagnostic, counts as stored.
    kvis::data::UpdateUserReply status;
    if (status.ParseFromString(reply.payload) && status.has_sql_diag_rec() && status.sql_diag_rec().sqlc() != 0)
        return StoreOutcome::Refused;
    return StoreOutcome::Stored;
}

} // namespace

// The five browser and key actions are created with no menu; initializeFileMenu puts them in a New
// submenu. The steps run in a fixed order: the modes first, so that setMode can apply their props,
// then the window, the menus, the toolbar and the log pane.
ConsoleView::ConsoleView(QWidget* parent)
    : AbstractConsoleView(parent),
      m_userGroupBrowserAction(addAction(this, QIcon(QStringLiteral(":icons/32x32/users.png")),
                                         tr("UserGroupBrowser"),
                                         tr("NewUserGroupBrowserStatusTip"))),
      m_messageBrowserAction(addAction(this, QIcon(QStringLiteral(":icons/32x32/folder3_mail.png")),
                                       tr("MessageBrowser"), tr("NewMessageBrowserStatusTip"))),
      m_documentBrowserAction(addAction(this,
                                        QIcon(QStringLiteral(":icons/32x32/folder_document.png")),
                                        tr("DocumentBrowser"), tr("NewDocumentBrowserStatusTip"))),
      m_documentKeysAction(addAction(this,
                                     QIcon(QStringLiteral(":icons/32x32/document_text_lock.png")),
                                     tr("DocumentKeys"), tr("NewDocumentKeysStatusTip"))),
      m_folderKeysAction(addAction(this,
                                   QIcon(QStringLiteral(":icons/32x32/folder_document_lock.png")),
                                   tr("FolderKeys"), tr("NewFolderKeysStatusTip"))),
      m_pictureDirectoriesAction(addAction(this, m_editMenu,
                                           QIcon(QStringLiteral(":icons/32x32/photo_landscape.png")),
                                           tr("PictureDirectories"),
                                           tr("PictureDirectoriesStatusTip"))),
      m_restoreDocumentAction(addAction(this, m_toolsMenu,
                                        QIcon(QStringLiteral(":icons/32x32/recycle.png")),
                                        tr("RestoreDocument"), tr("RestoreDocumentStatusTip"))),
      m_resetPasswordAction(addAction(this, m_toolsMenu,
                                      QIcon(QStringLiteral(":icons/32x32/password_field.png")),
                                      tr("ResetPassword"), tr("ResetPasswordStatusTip")))
{
    // The notice is given the status bar, where restore and dictionary problems are shown.
    m_failureNotice = new FailureNotice(statusBar());
    m_userGroupBrowserAction->setObjectName(QStringLiteral("userGroupBrowserAction"));
    m_messageBrowserAction->setObjectName(QStringLiteral("messageBrowserAction"));
    m_documentBrowserAction->setObjectName(QStringLiteral("documentBrowserAction"));
    m_documentKeysAction->setObjectName(QStringLiteral("documentKeysAction"));
    m_folderKeysAction->setObjectName(QStringLiteral("folderKeysAction"));
    m_pictureDirectoriesAction->setObjectName(QStringLiteral("pictureDirectoriesAction"));
    m_restoreDocumentAction->setObjectName(QStringLiteral("restoreDocumentAction"));
    m_resetPasswordAction->setObjectName(QStringLiteral("resetPasswordAction"));

    initializeMode();
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeLogTextEdit();
}

// The geometry saved here is the one that initializeWindow restores the next time.
ConsoleView::~ConsoleView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

// Every extra action is off when logged off and on when logged on. The setMode at the end applies
// the logged-off props, so the window starts with log-on, network settings and the unregistered
// about action as the only usable ones.
void ConsoleView::initializeMode()
{
    AbstractConsoleView::initializeMode();
    const char* const enabled = "enabled";
    QAction* const actions[] = {m_userGroupBrowserAction, m_messageBrowserAction,
                                m_documentBrowserAction,  m_documentKeysAction,
                                m_folderKeysAction,       m_pictureDirectoriesAction,
                                m_restoreDocumentAction,  m_resetPasswordAction};
    for (QAction* action : actions) {
        registerProp(m_loggedOffMode, Mode::Entering, action, enabled, false);
        registerProp(m_loggedOnMode, Mode::Entering, action, enabled, true);
    }
    setMode(m_loggedOffMode);
}

void ConsoleView::initializeWindow()
{
    AbstractConsoleView::initializeWindow();
    m_statusBar->showMessage(tr("Greeting"));
    setWindowCaption(tr("ConsoleViewWindowTitle"), QString(), QString());
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, DEFAULT_SIZE,
                                            DEFAULT_POSITION);
}

// The base step shows the log-on and log-off icons first; the New submenu then follows after a
// separator.
void ConsoleView::initializeFileMenu()
{
    AbstractConsoleView::initializeFileMenu();
    m_fileMenu->addSeparator();
    QMenu* newMenu = m_fileMenu->addMenu(Linguist::tr("New"));
    newMenu->setObjectName(QStringLiteral("newMenu"));
    newMenu->addAction(m_userGroupBrowserAction);
    newMenu->addSeparator();
    newMenu->addAction(m_messageBrowserAction);
    newMenu->addAction(m_documentBrowserAction);
    newMenu->addSeparator();
    newMenu->addAction(m_documentKeysAction);
    newMenu->addAction(m_folderKeysAction);

    for (QAction* action : {m_userGroupBrowserAction, m_messageBrowserAction,
                            m_documentBrowserAction, m_documentKeysAction, m_folderKeysAction})
        action->setIconVisibleInMenu(true);

    connect(m_userGroupBrowserAction, &QAction::triggered, this, &ConsoleView::newUserGroupBrowser);
    connect(m_messageBrowserAction, &QAction::triggered, this, &ConsoleView::newMessageBrowser);
    connect(m_documentBrowserAction, &QAction::triggered, this, &ConsoleView::newDocumentBrowser);
    connect(m_documentKeysAction, &QAction::triggered, this, &ConsoleView::newDocumentKeys);
    connect(m_folderKeysAction, &QAction::triggered, this, &ConsoleView::newFolderKeys);
}

void ConsoleView::initializeEditMenu()
{
    AbstractConsoleView::initializeEditMenu();
    m_pictureDirectoriesAction->setIconVisibleInMenu(true);
    connect(m_pictureDirectoriesAction, &QAction::triggered, this, &ConsoleView::pictureDirectories);
}

void ConsoleView::initializeViewMenu()
{
    AbstractConsoleView::initializeViewMenu();
}

// Both actions were put in the Tools menu by the constructor. insertSeparator places the separator
// just above reset password, which sets it apart from restore.
void ConsoleView::initializeToolsMenu()
{
    m_restoreDocumentAction->setIconVisibleInMenu(true);
    m_resetPasswordAction->setIconVisibleInMenu(true);
    m_toolsMenu->insertSeparator(m_resetPasswordAction);
    connect(m_restoreDocumentAction, &QAction::triggered, this, &ConsoleView::restoreDocument);
    connect(m_resetPasswordAction, &QAction::triggered, this, &ConsoleView::resetPassword);
}

void ConsoleView::initializeStandardToolBar()
{
    AbstractConsoleView::initializeStandardToolBar();
    m_userGroupBrowserAction->setToolTip(tr("NewUserGroupBrowserToolTip"));
    m_messageBrowserAction->setToolTip(tr("NewMessageBrowserToolTip"));
    m_documentBrowserAction->setToolTip(tr("NewDocumentBrowserToolTip"));
    m_documentKeysAction->setToolTip(tr("NewDocumentKeysToolTip"));
    m_folderKeysAction->setToolTip(tr("NewFolderKeysToolTip"));
    m_restoreDocumentAction->setToolTip(tr("RestoreDocumentToolTip"));
    m_resetPasswordAction->setToolTip(tr("ResetPasswordToolTip"));

    m_standardToolBar->addAction(m_userGroupBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_messageBrowserAction);
    m_standardToolBar->addAction(m_documentBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_documentKeysAction);
    m_standardToolBar->addAction(m_folderKeysAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_restoreDocumentAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_resetPasswordAction);
    m_standardToolBar->addSeparator();
}

// The base handler runs first for every reply, and then at most one branch below applies. Restore
// replies count only while m_restoreRequested is set, and termination replies only while
// m_loggingOff is set, so replies to requests the console did not make are left alone. The
// termination outcome is judged from the error pair only; its payload is not read.
void ConsoleView::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                               const std::string& request, const common::Ercode majorErcode,
                               const common::Ercode minorErcode, const std::string& reply)
{
    AbstractConsoleView::receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                      reply);
    if (majorOpcode == op::AUTHENTICATE_USER)
        authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                     reply);
    else if (majorOpcode == op::INSERT_DOCUMENT && minorOpcode == tag::RESTORE_DOCUMENT
             && m_restoreRequested)
        restoreDocumentReplyHandler(request, majorErcode, minorErcode, reply);
    else if (majorOpcode == op::TERMINATE_USER_SESSION && m_loggingOff)
        m_logOffOutcome = changes::JudgeErrorPairOnly(majorErcode, minorErcode);
}

// The document name comes from the request the console sent, not from the reply; a request that
// does not parse leaves the name empty in every message.
void ConsoleView::restoreDocumentReplyHandler(const std::string& request,
                                              const common::Ercode majorErcode,
                                              const common::Ercode minorErcode,
                                              const std::string& reply)
{
    kvis::data::InsertDocumentRequest sent;
    const QString name = sent.ParseFromString(request)
                             ? QString::fromStdString(sent.document().document_name())
                             : QString();
    kvis::data::InsertDocumentReply inserted;
    // Restored only when the server says so: no error, a non-zero return
    // code and the new document's id.
    const changes::Outcome judged = changes::Judge(majorErcode, minorErcode, reply, inserted);
    // A reply without a document id passes 0 as the new id.
    const changes::Outcome outcome =
        changes::WithNewId(judged, inserted.has_document_id() ? inserted.document_id() : 0);
    if (outcome == changes::Outcome::Made) {
        m_failureNotice->clear();
        m_statusBar->showMessage(tr("RestoreDocumentSucceeded").arg(name), STATUS_MESSAGE_TIMEOUT);
    } else if (outcome == changes::Outcome::Refused) {
        m_failureNotice->show(tr("RestoreDocumentFailed").arg(name));
    } else {
        // The server may have made the copy: look before anyone restores it
        // again and makes a second one.
        switch (RestoreDocumentWizard::LookUpDocumentName(sent.document().document_folder_id(),
                                                         sent.document().document_name())) {
        case RestoreDocumentWizard::NameLookup::Taken:
            m_failureNotice->show(tr("RestoreDocumentFoundAfterUnknown").arg(name));
            break;
        case RestoreDocumentWizard::NameLookup::Free:
            m_failureNotice->show(tr("RestoreDocumentNotFoundAfterUnknown").arg(name));
            break;
        case RestoreDocumentWizard::NameLookup::Failed:
            m_failureNotice->show(tr("RestoreDocumentUnknown").arg(name));
            break;
        }
    }
}

// The last name typed is offered again. It is kept even when log-on later fails, and only
// finishLogOn clears it.
bool ConsoleView::logOn()
{
    LogonDialog dialog(this);
    dialog.setUserName(m_lastUserName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString userName = dialog.getUserName();
    m_lastUserName = userName;
    const QString userPassword = dialog.getUserPassword();
    const QString serverName = dialog.getServerName();
    const int serverPort = dialog.getServerPort();
    const QString defaultTimeZone = dialog.getDefaultTimeZone();
    return logOnWithNamePassword(userName, userPassword, serverName, serverPort, defaultTimeZone);
}

// Returns false, with nothing sent, when the request cannot be built or building it throws. True
// means only that the request was emitted, not that log-on worked.
bool ConsoleView::logOnWithNamePassword(const QString& userName, const QString& userPassword,
                                        const QString& serverName, int serverPort,
                                        const QString& defaultTimeZone)
{
    std::string request;
    try {
        // The registry and the cryptographer are cleared first, so nothing of an earlier attempt
        // goes into the request built below.
        TheRegistry()->clear();
        TheCryptographer()->clear();
        // The dispatcher keeps the session id of the last session: the log-on
        // frame carries it, and only the reply's own id replaces it.
        MessageDispatcher::setServerName(Utf8(serverName));
        MessageDispatcher::setServerPort(serverPort);
        ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->setDefaultTimeZone(
            Utf8(defaultTimeZone));

        // MakeRequest fills request from the user name and password, using the cryptographer and
        // the authentication context; a false return sends nothing.
        if (!logon::MakeRequest(*TheCryptographer(),
                                *ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance(),
                                Utf8(userName), Utf8(userPassword), request))
            return false;
    } catch (const std::exception& e) {
        qWarning("ConsoleView::logOnWithNamePassword(): %s", e.what());
        return false;
    }
    // The emit is outside the try, so an exception from a receiver of this emit is not caught
    // here.
    emit deliverRequest(op::AUTHENTICATE_USER, tag::DEFAULT, request);
    return true;
}

// The checks run in order. No reply, or an error without a payload, goes straight to the base
// table. A payload that does not parse only changes the caption. Each of the three reply flags
// that is false gives a status text and stops. Success is taken only when a session was installed.
void ConsoleView::authenticateUserReplyHandler(const common::Opcode majorOpcode,
                                               const common::Opcode minorOpcode,
                                               const std::string& request,
                                               const common::Ercode majorErcode,
                                               const common::Ercode minorErcode,
                                               const std::string& reply)
{
    // No reply from the server at all.
    if (majorErcode == er::NO_REPLY_MAJOR) {
        AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request,
                                                          majorErcode, minorErcode, reply);
        return;
    }
    // An error without a payload carries no flags: an empty payload would
    // read as "user name not found" and hide the real cause.
    if (majorErcode != er::SUCCESS && reply.empty()) {
        AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request,
                                                          majorErcode, minorErcode, reply);
        return;
    }

    kvis::data::AuthenticateUserReply authenticateUserReply;
    if (!authenticateUserReply.ParseFromString(reply)) {
        setWindowCaption(QObject::tr("CannotParseReply."), QString(), QString());
        return;
    }
    if (!authenticateUserReply.user_name_found()) {
        m_statusBar->showMessage(tr("UserNameNotFound"), STATUS_MESSAGE_TIMEOUT);
        return;
    }
    if (!authenticateUserReply.user_password_decoded()) {
        m_statusBar->showMessage(tr("UserPasswordNotDecoded"), STATUS_MESSAGE_TIMEOUT);
        return;
    }
    if (!authenticateUserReply.user_session_inserted()) {
        m_statusBar->showMessage(tr("UserSessionNotInserted"), STATUS_MESSAGE_TIMEOUT);
        return;
    }

    if (majorErcode == er::SUCCESS && !SessionInstalled()) {
        // The server accepted the user but no session came of it: report it
        // as the decryption failure it is and stay logged off, with nothing
        // of the half session left for later frames to use.
        TheRegistry()->clear();
        TheCryptographer()->clear();
        AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request,
                                                          er::SERVICE_DECRYPTION_AUTHENTICATION,
                                                          er::LOGON_REFUSED_MINOR, reply);
        return;
    }

    // Errors that came with a payload that parsed and passed all three flags still get the base
    // table's box; only success goes on to finish log-on.
    AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request,
                                                      majorErcode, minorErcode, reply);
    if (majorErcode == er::SUCCESS)
        finishLogOn();
}

// Clears the remembered name, so the next log-on dialog starts empty, and puts the server and the
// user's display name in the caption. The picture search paths are then refreshed. The logged-on
// mode is entered before the dictionary is read, which takes the user id from the registry.
void ConsoleView::finishLogOn()
{
    m_lastUserName.clear();
    const kvis::data::User& user = TheRegistry()->getUser();
    const UserReader reader(user);
    setWindowCaption(tr("ConsoleViewWindowTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()),
                     QString::fromStdString(reader.displayName()));
    {
        // The Settings object lives only in this block.
        Settings settings;
        QDir::setSearchPaths(PICTURES_SEARCH_PREFIX, settings.getPictureSearchPaths());
    }
    setMode(m_loggedOnMode);
    loadDictionary();
}

// The words the user stored on the server become known to the spell checker
// for this session. They are not new words, so log-off does not send them
// back. Any failure leaves the built-in dictionary alone, and says so: a
// refusal is no empty dictionary.
void ConsoleView::loadDictionary()
{
    // Without an underlying spell checker there is nothing to add words to, so nothing is read.
    SpellChecker* spellChecker = TheSpellChecker();
    if (spellChecker->getSpellChecker() == nullptr)
        return;
    kvis::data::SelectDictionaryRequest request;
    request.set_dictionary_user_id(TheRegistry()->getUser().user_id());
    kvis::data::SelectDictionaryReply reply;
    // Any outcome other than Read, a refusal included, leaves the spell checker as it was and
    // shows a notice.
    if (reads::ReadOffBus(op::SELECT_DICTIONARY, tag::DEFAULT, request, reply) != reads::Outcome::Read) {
        m_failureNotice->show(tr("DictionaryNotRead"));
        return;
    }
    for (const kvis::data::Dictionary& word : reply.dictionary())
        spellChecker->addStoredWord(word);
}

// Sends each entry that getDictionaryEntries returns as one insertion. After the first NoReply,
// every later word is counted as lost without being sent. With five entries where the second gets
// no reply, words two to five are lost and the warning reports 4.
void ConsoleView::storeDictionary()
{
    const int userId = TheRegistry()->getUser().user_id();
    int lost = 0;
    bool serverAnswers = true;
    for (const DictionaryEntry& entry : TheSpellChecker()->getDictionaryEntries()) {
        // A server that could not be reached, or not be read, for one word
        // fails the next one too: the rest are lost at once instead of each
        // one holding the window for a whole time-out.
        if (!serverAnswers) {
            ++lost;
            continue;
        }
        kvis::data::InsertDictionaryRequest request;
        kvis::data::Dictionary* record = request.mutable_dictionary();
        *record = static_cast<kvis::data::Dictionary>(entry);
        record->set_dictionary_user_id(userId);
        std::string bytes;
        // A word that cannot be serialized is the only one lost; the server is still tried for the
        // next word.
        if (!request.SerializeToString(&bytes)) {
            ++lost;
            continue;
        }
        const StoreOutcome outcome = StoreWord(bytes);
        if (outcome != StoreOutcome::Stored)
            ++lost;
        if (outcome == StoreOutcome::NoReply)
            serverAnswers = false;
    }
    // The count goes only to the debug output; the user is shown nothing.
    if (lost > 0)
        qWarning("ConsoleView::logOff(): %d new dictionary word(s) could not be stored and are lost",
                 lost);
}

// The windows are gathered first and closed in a second pass through QPointer, because closing one
// can delete or hide others; a window that is gone or already hidden is skipped. Returns false at
// the first window that will not close, and the windows after it stay open.
bool ConsoleView::closeOtherViewWindows()
{
    QList<QPointer<AbstractViewWindow>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        AbstractViewWindow* window = qobject_cast<AbstractViewWindow*>(widget);
        // A window that holds the console goes with it when the application
        // ends; closing it here would take the console along.
        if (window == nullptr || window == this || !window->isVisible()
            || window->isAncestorOf(this))
            continue;
        windows << window;
    }
    for (const QPointer<AbstractViewWindow>& window : windows) {
        if (!window.isNull() && window->isVisible() && !window->close())
            return false;
    }
    return true;
}

// Returns true when the application is quitting. That happens at once when the console is already
// logged off, and after the whole sequence when it is logged on. Returns false when the user
// answers No or another window will not close.
bool ConsoleView::logOff()
{
    QMessageBox box(QMessageBox::Question, windowTitle(), tr("LogOffConfirmation"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // No is the default button, so pressing Enter keeps the session.
    box.setDefaultButton(QMessageBox::No);

    if (getMode() != m_loggedOffMode) {
        if (box.exec() != QMessageBox::Yes)
            return false;
        // Unsaved work in the other windows comes first: each asks its own
        // question, and a window that stays open keeps the session.
        if (!closeOtherViewWindows())
            return false;
        // The window drops to logged-off before the words are stored and the termination is sent,
        // so its actions are disabled during those calls.
        setWindowCaption(tr("ConsoleViewWindowTitle"), QString(), QString());
        setMode(m_loggedOffMode);
        storeDictionary();
        // The emit can end with this window deleted. The QPointer tells whether it is still alive
        // afterwards; if it is not, nothing of this object is touched.
        const QPointer<ConsoleView> self(this);
        // Reset, so an outcome from an earlier attempt is never read. It stays empty when no
        // termination reply arrives during the emit, and then no warning is shown.
        m_logOffOutcome.reset();
        {
            // RequestMark sets m_loggingOff only for the scope of this block, so receiveReply
            // records a termination outcome only during this emit.
            const RequestMark<bool> mark(this, m_loggingOff, true);
            emit deliverRequest(op::TERMINATE_USER_SESSION, tag::DEFAULT, std::string());
        }
        if (self.isNull())
            return true;
        // The program ends now: a line in the status bar would go unseen.
        if (m_logOffOutcome && *m_logOffOutcome != changes::Outcome::Made)
            QMessageBox::warning(this, windowTitle(), FailureNotice::withSessionCause(tr("LogOffNotConfirmed")),
                                 QMessageBox::Ok);
        TheSpellChecker()->reset();
        // What was held is of this session's records.
        HeldChanges::client().clear();
        TheRegistry()->clear();
        TheCryptographer()->clear();
    }
    // Reached from both paths: a console that is already logged off quits without asking.
    quitApplication();
    return true;
}

// Each New action sends a local request with an empty payload; opening the window is left to
// whoever receives it.
void ConsoleView::newUserGroupBrowser()
{
    emit deliverRequest(local::OPEN_USER_GROUP_BROWSER, tag::DEFAULT, std::string());
}

void ConsoleView::newMessageBrowser()
{
    emit deliverRequest(local::OPEN_MESSAGE_BROWSER, tag::DEFAULT, std::string());
}

void ConsoleView::newDocumentBrowser()
{
    emit deliverRequest(local::OPEN_DOCUMENT_BROWSER, tag::DEFAULT, std::string());
}

void ConsoleView::newFolderKeys()
{
    emit deliverRequest(local::OPEN_FOLDER_KEYS, tag::DEFAULT, std::string());
}

void ConsoleView::newDocumentKeys()
{
    emit deliverRequest(local::OPEN_DOCUMENT_KEYS, tag::DEFAULT, std::string());
}

// The search paths are set again even when the dialog is cancelled, from whatever the settings now
// hold; the dialog is destroyed before that.
void ConsoleView::pictureDirectories()
{
    Settings settings;
    {
        PictureDirectoriesDialog dialog(this);
        dialog.setPictureDirectories(settings.getHomePictureDirectory(),
                                     settings.getPictureDirectories());
        if (dialog.exec() == QDialog::Accepted)
            settings.setPictureDirectories(dialog.getPictureDirectories());
    }
    QDir::setSearchPaths(PICTURES_SEARCH_PREFIX, settings.getPictureSearchPaths());
}

// The wizard fills in the document and the target folder; a cancel returns before anything is
// sent.
void ConsoleView::restoreDocument()
{
    kvis::data::Document document;
    DbId folderId(DbId::m_NullId);
    if (!ConsoleWizardFactory::current().restoreDocument(this, document, folderId))
        return;
    kvis::data::InsertDocumentRequest request;
    kvis::data::Document* restored = request.mutable_document();
    *restored = document;
    // The copy goes out without its old id, owned by the logged-on user and placed in the folder
    // the wizard chose.
    restored->set_document_id(DbId::m_NullId);
    restored->set_document_user_id(TheRegistry()->getUser().user_id());
    restored->set_document_folder_id(static_cast<int>(folderId));
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        m_failureNotice->show(tr("RestoreDocumentFailed").arg(QString::fromStdString(document.document_name())));
        return;
    }
    // The bus is synchronous: the reply arrives inside the emit, and only
    // the reply to this request is the console's to report.
    const RequestMark<bool> mark(this, m_restoreRequested, true);
    emit deliverRequest(op::INSERT_DOCUMENT, tag::RESTORE_DOCUMENT, bytes);
}

// The whole reset is left to the current wizard factory.
void ConsoleView::resetPassword()
{
    ConsoleWizardFactory::current().resetPassword(this);
}
