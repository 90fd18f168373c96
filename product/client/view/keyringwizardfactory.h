#ifndef QUILLON_CLIENT_VIEW_KEYRINGWIZARDFACTORY_H
#define QUILLON_CLIENT_VIEW_KEYRINGWIZARDFACTORY_H

#include <functional>
#include <string>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "users3.pb.h"

class QWidget;

// How the keyrings run their wizards: the new-key wizards and the wizards that
// set a key's hours, session duration, expiration date, passcode and
// revision. The keyrings reach them only through the factory in use, so that
// the tests can put their own in place. Each runs its wizard modally over
// `parent` and is true when it was accepted; the answers are then in the
// result.
class KeyringWizardFactory
{
public:
    struct ActiveHours
    {
        bool restrictedHours = false;
        QTime activeFrom;
        QTime activeTo;
        QString activeRegion;
    };

    struct SessionDuration
    {
        bool restrictedDuration = false;
        int durationSpinBox = 0;
        // 0 minutes, 1 hours.
        int durationComboBox = 0;
    };

    struct Passcode
    {
        bool noPasscode = false;
        // The entered and the re-entered passcodes agree.
        bool passcodeIsValid = false;
        // Hashed and encoded, ready to store.
        std::string passcode;
    };

    struct Revision
    {
        bool currentRevision = false;
        // The chosen revision's system-period start as the server sent it.
        std::string revisionSysStart;
    };

    KeyringWizardFactory() = default;
    virtual ~KeyringWizardFactory();

    // Hands the new keys to `finish` at each Finish: one complete key per
    // chosen user. While `finish` says the keys were not all made, the wizard
    // stays open with every choice the user made. True once they were.
    template <class Key>
    using Finish = std::function<bool(const QList<Key>& keys)>;
    virtual bool createDocumentKeys(QWidget* parent, int documentId, const QString& documentName,
                                    const Finish<kvis::data::DocumentKey>& finish) const;
    // The same with `users` already chosen on the wizard's user page.
    virtual bool createDocumentKeysFor(QWidget* parent, int documentId, const QString& documentName,
                                       const kvis::data::Users& users, QList<kvis::data::DocumentKey>& keys) const;
    virtual bool createFolderKeys(QWidget* parent, int folderId, const QString& folderName,
                                  const Finish<kvis::data::FolderKey>& finish) const;
    virtual bool setActiveHours(QWidget* parent, const QString& objectName, const QString& userName,
                                ActiveHours& result) const;
    virtual bool setSessionDuration(QWidget* parent, const QString& objectName,
                                    const QString& userName, SessionDuration& result) const;
    virtual bool setExpirationDate(QWidget* parent, const QString& objectName,
                                   const QString& userName, QDate& expirationDate) const;
    virtual bool setPasscode(QWidget* parent, const QString& objectName, const QString& userName,
                             Passcode& result) const;
    virtual bool setRevision(QWidget* parent, const QString& documentName, const QString& userName,
                             int documentId, Revision& result) const;

    // The factory in use: the one installed last, or the program's own.
    static const KeyringWizardFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const KeyringWizardFactory* factory);
};

#endif
