#ifndef QUILLON_CLIENT_VIEW_CONSOLEWIZARDFACTORY_H
#define QUILLON_CLIENT_VIEW_CONSOLEWIZARDFACTORY_H

#include "dbid.h"
#include "document3.pb.h"

class QWidget;

// How the console runs the two account wizards of its Tools menu. The console
// reaches them only through the factory in use, so that the tests can put
// their own in place.
class ConsoleWizardFactory
{
public:
    ConsoleWizardFactory() = default;
    virtual ~ConsoleWizardFactory();

    // Runs the reset-password wizard modally over `parent`. The wizard stores
    // the new password itself; the console reads nothing back.
    virtual void resetPassword(QWidget* parent) const;
    // Runs the restore wizard modally over `parent`. True when it was
    // accepted; then `document` holds a copy of the chosen revision and
    // `folderId` the chosen target folder.
    virtual bool restoreDocument(QWidget* parent, kvis::data::Document& document,
                                 DbId& folderId) const;

    // The factory in use: the one installed last, or the program's own.
    static const ConsoleWizardFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const ConsoleWizardFactory* factory);
};

#endif
