#ifndef QUILLON_TEST_CLIENT_VIEW_CONSOLETESTING_H
#define QUILLON_TEST_CLIENT_VIEW_CONSOLETESTING_H

// What the console tests share: a console that records instead of quitting,
// a probe of the requests it sends, stand-in wizards, log-on replies and the
// process-wide state that every test starts from.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "consoleview.h"
#include "consolewizardfactory.h"
#include "cryptographer.h"
#include "dbid.h"
#include "document3.pb.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedoverride.h"
#include "spellchecker.h"
#include "user3.pb.h"

namespace consoletest {

// The console with its quitting recorded: a test cannot let the application
// quit, and the calls tell whether the console would have.
class TestConsole : public ConsoleView
{
public:
    explicit TestConsole(QWidget* parent = nullptr) : ConsoleView(parent) {}

    using ConsoleView::logOff;
    using ConsoleView::logOn;

    QAction* action(const char* name) const
    {
        QAction* found = findChild<QAction*>(QLatin1String(name));
        if (!found)
            qFatal("no action %s", name);
        return found;
    }

    int quits = 0;

protected:
    void quitApplication() override { ++quits; }
};

// One request the console sent down the bus.
struct SentRequest
{
    int majorOpcode;
    int minorOpcode;
    std::string payload;
};

// Records every request a console emits.
class RequestProbe
{
public:
    explicit RequestProbe(AbstractMainWindow* window)
    {
        QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                         [this](int major, int minor, const std::string& payload) {
                             sent.push_back({major, minor, payload});
                         });
    }

    std::vector<SentRequest> sent;
};

// The wizards as the tests want them to answer.
class StubWizards : public ConsoleWizardFactory
{
public:
    StubWizards()
        : m_inUse(*this)
    {
    }

    void resetPassword(QWidget* parent) const override { resetParents.push_back(parent); }

    bool restoreDocument(QWidget* parent, kvis::data::Document& document,
                         DbId& folderId) const override
    {
        restoreParents.push_back(parent);
        if (!restoreAccepted)
            return false;
        document = restoredDocument;
        folderId = restoredFolderId;
        return true;
    }

    mutable std::vector<QWidget*> resetParents;
    mutable std::vector<QWidget*> restoreParents;
    bool restoreAccepted = false;
    kvis::data::Document restoredDocument;
    int restoredFolderId = 0;

private:
    testing_support::ScopedOverride<ConsoleWizardFactory> m_inUse;
};

// What a message box showed; the box is answered with `button`.
struct ShownBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    int buttons = 0;
};

inline void AnswerBox(testing_support::ModalDriver& driver, std::vector<ShownBox>& shown,
                      QMessageBox::StandardButton button = QMessageBox::Ok)
{
    driver.answer<QMessageBox>([&shown, button](QMessageBox* box) {
        shown.push_back({box->icon(), box->windowTitle(), box->text(),
                         static_cast<int>(box->standardButtons())});
        if (QAbstractButton* clicked = box->button(button))
            clicked->click();
        else
            box->reject();
    });
}

inline std::string LogonReply(bool nameFound, bool passwordDecoded, bool sessionInserted)
{
    kvis::data::AuthenticateUserReply reply;
    // Present as the server sends it, so that even a reply with every flag
    // false has a payload.
    reply.mutable_sql_diag_rec()->set_sqlc(0);
    reply.set_user_name_found(nameFound);
    reply.set_user_password_decoded(passwordDecoded);
    reply.set_user_session_inserted(sessionInserted);
    std::string bytes;
    reply.SerializeToString(&bytes);
    return bytes;
}

inline Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

inline Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

inline SpellChecker& TheSpellChecker()
{
    return *ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
}

// What the server component leaves behind after a log-on that worked.
inline void InstallSession(int userId, const std::string& firstName, const std::string& lastName,
                           int sessionId = 7)
{
    kvis::data::User user;
    user.set_user_id(userId);
    if (!firstName.empty())
        user.set_user_first_name(firstName);
    if (!lastName.empty())
        user.set_user_last_name(lastName);
    TheRegistry().setUser(user);
    MessageDispatcher::setSessionId(sessionId);
}

// No user, no session, a zero key and a spell checker without user words.
inline void ResetProcessState()
{
    TheRegistry().clear();
    TheCryptographer().clear();
    MessageDispatcher::setSessionId(DbId::m_NullId);
    TheSpellChecker().reset();
}

// A tiny Hunspell dictionary, so that the spell checker exists and knows
// nothing of the words the tests store.
class TinyDictionary
{
public:
    TinyDictionary()
    {
        write(QStringLiteral("tiny.dic"), "2\nhello\nworld\n");
        write(QStringLiteral("tiny.aff"), "SET UTF-8\n");
        TheSpellChecker().setDictionaryFile(m_folder.filePath(QStringLiteral("tiny.dic")).toStdString());
        TheSpellChecker().setAffixFile(m_folder.filePath(QStringLiteral("tiny.aff")).toStdString());
        TheSpellChecker().reset();
    }

private:
    void write(const QString& name, const char* text)
    {
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        file.write(text);
    }

    QTemporaryDir m_folder;
};

inline bool Accepts(const std::string& word)
{
    Hunspell* checker = TheSpellChecker().getSpellChecker();
    return checker != nullptr && checker->spell(word);
}

inline bool InstallEnglishCatalogue()
{
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    const bool loaded = catalogue->load(QStringLiteral(":build/client_en.qm"));
    QCoreApplication::installTranslator(catalogue);
    return loaded;
}

} // namespace consoletest

#endif
