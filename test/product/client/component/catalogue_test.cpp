// The English text catalogue: the shared context "Linguist" holds a text for
// every shared key, and the keys without an English text show as themselves.
#include <string>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

#include "linguist.h"

namespace {

// The leading colon names a Qt resource path, so the catalogue must be compiled into the test
// binary's resources.
const char* const CATALOGUE = ":build/client_en.qm";

// The shared keys, in catalogue order.
const char* const SHARED_KEYS[] = {
    "AboutKVIS", "AccessDenied", "Active", "Add", "AddAll", "AllOfTheFollowing",
    "AnyOfTheFollowing", "April", "August", "Cancel", "Change", "ChangeAll", "Close",
    "CloseStatusTip", "ConditionKeyHasExpiredDate", "ConditionKeyNotActive",
    "ConditionKeyNotActiveDay", "ConditionKeyNotActiveMonth", "ConditionKeyNotActiveNow",
    "ConditionKeyViewPermissionDenied", "Contains", "Copy", "CopyFromClipboard",
    "CopyToClipboard", "Created", "CreationDate", "Cut", "Days", "December", "Delete",
    "DeleteStatusTip", "DeleteToolTip", "DoYouWantToSaveYourChanges", "Document", "Duration",
    "Edit", "Equal", "Expiration", "ExportToPdfFile", "ExportToTextFile", "February", "File",
    "FilterContentsCopiedToClipboard", "FilterContentsExportedToPdfFile",
    "FilterContentsExportedToTextFile", "FilterContentsLabel", "FilterContentsPrinted", "Find",
    "FindAll", "Folder", "Forward", "Friday", "From", "GeneralTab", "GreaterThan",
    "GreaterThanOrEqual", "Help", "HomeFolder", "HomeGroups", "HomePageChoice1Url",
    "HomePageChoice2Url", "HomePageChoice3Url", "HomePageChoice4Url", "HomePageChoice5Url",
    "Hours", "Ignore", "IgnoreAll", "Include", "IncludeAll", "IncorrectPassword", "January",
    "July", "June", "LessThan", "LessThanOrEqual", "Like", "March", "May", "ModificationDate",
    "Modified", "Monday", "Months", "New", "NotEqual", "NotLike", "November", "October", "Ok",
    "Open", "Options", "Owner", "P01BL", "P02BL", "P03BL", "P04BL", "P05BL", "P06BL", "P07BL",
    "P08BL", "P09BL", "P10BL", "P11BL", "P12BL", "PasscodeDialog", "Paste",
    "PermissionCopyDocumentContentsFromClipboard", "PermissionCopyDocumentContentsToClipboard",
    "PermissionExportDocumentContentsToPdfFile", "PermissionExportDocumentContentsToTextFile",
    "PermissionPrintDocumentContents", "PermissionSearchDocumentContents",
    "PermissionUpdateDocument", "PermissionViewDocumentContents", "Permissions", "Pictures",
    "Print", "PrintPreview", "QDateFormat", "QDateTimeFormat", "QuestionMark", "Redescribe",
    "Redo", "Refresh", "Region", "Remove", "RemoveAll", "Rename", "Reply", "ReplyAll",
    "Revert", "RevertAll", "RevertAllStatusTip", "RevertStatusTip", "Revision", "Saturday",
    "Save", "SaveAll", "SaveAllStatusTip", "SaveAllToolTip", "SaveStatusTip", "SaveToolTip",
    "KvisCopyrightNotice", "Search", "SearchFor", "SelectAll", "September", "SetActiveHours",
    "SetActiveHoursStatusTip", "SetActiveHoursToolTip", "SetExpirationDate",
    "SetExpirationDateStatusTip", "SetExpirationDateToolTip", "SetPasscode",
    "SetPasscodeStatusTip", "SetPasscodeToolTip", "SetSessionDuration",
    "SetSessionDurationStatusTip", "SetSessionDurationToolTip", "ShowPassword",
    "StandardToolbar", "Subject", "Sunday", "Thursday", "To", "Tools", "Tuesday", "Undo",
    "Update", "User", "UserGroups", "View", "ViewDays", "ViewDaysStatusTip", "ViewDaysToolTip",
    "ViewMonths", "ViewMonthsStatusTip", "ViewMonthsToolTip", "ViewPermissions",
    "ViewPermissionsStatusTip", "ViewPermissionsToolTip", "Warning", "Wednesday", "hours",
    "minutes",
};

class CatalogueTest : public ::testing::Test
{
protected:
    // The translator is installed into the application so that Linguist::tr looks texts up in it,
    // not just translator.translate.
    void SetUp() override
    {
        ASSERT_TRUE(translator.load(QString::fromLatin1(CATALOGUE)));
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    }
    // Removing it again keeps later tests, above all CatalogueAbsentTest, running without any
    // catalogue.
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    QTranslator translator;
};

TEST_F(CatalogueTest, EverySharedKeyHasItsEnglishText)
{
    for (const char* key : SHARED_KEYS) {
        SCOPED_TRACE(key);
        // QTranslator::translate returns an empty string for a missing entry, so a non-empty text
        // proves the key is in the "Linguist" context.
        const QString text = translator.translate("Linguist", key);
        EXPECT_FALSE(text.isEmpty());
        // Linguist::tr must give the very text the translator holds, which shows it looks its keys
        // up in the same context.
        EXPECT_EQ(Linguist::tr(key), text);
    }
}

TEST_F(CatalogueTest, TellingTexts)
{
    struct Row
    {
        const char* key;
        const char* english;
    };
    // Exact English texts, trailing spaces and markup included: P10BL and P11BL end in blanks and
    // SaveToolTip carries HTML, so any trimming or escaping fails the comparison.
    const Row rows[] = {
        {"Ok", "OK"},
        {"AccessDenied", "Access denied."},
        {"QDateFormat", "yyyy-MM-dd"},
        {"QDateTimeFormat", "yyyy-MM-dd HH:mm:ss"},
        {"Delete", "Delete"},
        {"AboutKVIS", "About Quillon..."},
        {"SaveAll", "Select All"},
        {"UserGroups", "My Groups"},
        {"StandardToolbar", "Standard"},
        {"QuestionMark", "?"},
        {"ConditionKeyNotActiveMonth", "Key not active this month."},
        {"IncorrectPassword", "Incorrect password!"},
        {"P07BL", "7 PQRS"},
        {"P10BL", "Enter "},
        {"P11BL", "0     "},
        {"SaveToolTip", "Save Changes<p><small>Save your changes.</small></p>"},
        {"hours", "hours"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // The expected texts are read as UTF-8 so that a non-ASCII expected text would compare
        // correctly.
        EXPECT_EQ(Linguist::tr(row.key), QString::fromUtf8(row.english));
    }
}

TEST_F(CatalogueTest, TheHomePageChoicesAreWebAddresses)
{
    // Only the scheme is checked, so the web addresses themselves may change without failing this
    // test.
    for (const char* key : {"HomePageChoice1Url", "HomePageChoice2Url", "HomePageChoice3Url",
                            "HomePageChoice4Url", "HomePageChoice5Url"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Linguist::tr(key).startsWith(QStringLiteral("https://")));
    }
}

// Needs no fixture: with no translator installed, the lookup falls back to the key itself.
TEST(CatalogueAbsentTest, WithoutTheCatalogueEveryKeyShowsAsItself)
{
    EXPECT_EQ(Linguist::tr("Ok"), QStringLiteral("Ok"));
    EXPECT_EQ(Linguist::tr("QDateFormat"), QStringLiteral("QDateFormat"));
}

} // namespace
