// Every text key that the program's sources look up has its English text in
// the built catalogue. A key without a text shows its raw name to the user,
// so this runs over the whole of library/ and product/ rather than class by
// class.
#include <map>
#include <set>
#include <string>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include "textkeyscanner.h"

namespace {

const char* const CATALOGUE = ":build/client_en.qm";


// The scanner set up with what the sources pass around: the helpers that
// take a key as an argument, the calls that take a key through a variable
// (and where those keys are found instead), and the tables of keys.
void Configure(TextKeyScanner& scanner)
{
    // CEF labels, looked up in ClientLogEvent's context.
    scanner.addKeyFunction({QStringLiteral("ClientLogEvent::label"), 0, QStringLiteral("ClientLogEvent")});
    scanner.addKeyFunction({QStringLiteral("logdetail::AddId"), 2, QStringLiteral("ClientLogEvent")});
    scanner.addKeyFunction({QStringLiteral("logdetail::AddText"), 2, QStringLiteral("ClientLogEvent")});

    // The keypad's labels come from its QT_TR_NOOP table.
    scanner.addIndirection({QStringLiteral("library/core/proxy/passcodedialog.cpp"), QStringLiteral("tr(key.label)")});
    // The log-on error messages come from the console's QT_TRANSLATE_NOOP table.
    scanner.addIndirection({QStringLiteral("product/client/view/abstractconsoleview.cpp"),
                            QStringLiteral("tr(error.key)")});
    // The server's error messages come from the QT_TRANSLATE_NOOP table beside it.
    scanner.addIndirection({QStringLiteral("library/gui/log/replylogevent.cpp"),
                            QStringLiteral("QCoreApplication::translate(\"ReplyLogEvent\", key)")});
    // ClientLogEvent::label and the logdetail helpers: their callers' keys.
    scanner.addIndirection({QStringLiteral("library/gui/log/clientlogevent.cpp"),
                            QStringLiteral("QCoreApplication::translate(\"ClientLogEvent\", key)")});
    scanner.addIndirection({QStringLiteral("library/gui/log/logdetail.cpp"),
                            QStringLiteral("ClientLogEvent::label(labelKey)")});
    // The print gate finds the preview's Print by the toolkit's own text,
    // which the toolkit's catalogue holds, not the program's.
    scanner.addIndirection({QStringLiteral("library/gui/printfilegate.cpp"),
                            QStringLiteral("QCoreApplication::translate(toolkitContext,toolkitPrint)")});
    // The refusals of a key opener: the table below.
    scanner.addIndirection({QStringLiteral("library/core/proxy/keyopening.cpp"),
                            QStringLiteral("Linguist::tr(refusal.text)")});
    // The month, day and permission names of the create-key summaries: their
    // QT_TRANSLATE_NOOP tables.
    scanner.addIndirection({QStringLiteral("product/client/wizard/keyconditions.cpp"),
                            QStringLiteral("Linguist::tr(MonthNames[month])")});
    scanner.addIndirection({QStringLiteral("product/client/wizard/keyconditions.cpp"),
                            QStringLiteral("Linguist::tr(DayNames[day])")});
    scanner.addIndirection({QStringLiteral("product/client/wizard/createdocumentkeyconfirmationwizardpage.cpp"),
                            QStringLiteral("Linguist::tr(text)")});
    // The shared texts of the create-key summaries: each confirmation page
    // looks up the keys of the table beside keyconditions::SummaryTextsOf.
    for (const char* page : {"CreateDocumentKeyConfirmationWizardPage", "CreateFolderKeyConfirmationWizardPage"}) {
        const QString context = QString::fromLatin1(page);
        scanner.addIndirection({QStringLiteral("product/client/wizard/%1.cpp").arg(context.toLower()),
                                QStringLiteral("tr(key)")});
        scanner.addKeyTable({QStringLiteral("product/client/wizard/keyconditions.cpp"),
                             QStringLiteral("\\{&SummaryTexts::\\w+\\s*,\\s*\"(\\w+)\"\\}"), context});
    }
    scanner.addKeyTable({QStringLiteral("library/core/proxy/keyopening.cpp"),
                         QStringLiteral("\\{\\s*DocumentKeyValidator::\\w+\\s*,\\s*\"(\\w+)\"\\s*\\}"),
                         QStringLiteral("Linguist")});
}

class CatalogueCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Configure(scanner);
        scanner.scanTree(QStringLiteral(QUILLON_SOURCE_DIR), {QStringLiteral("library"), QStringLiteral("product")});
        scanner.finish();
        ASSERT_TRUE(catalogue.load(QString::fromLatin1(CATALOGUE))) << "the built catalogue " << CATALOGUE;
    }

    TextKeyScanner scanner;
    QTranslator catalogue;
};

TEST_F(CatalogueCheck, ScannerFollowsEveryLookupInTheSources)
{
    EXPECT_TRUE(scanner.problems().isEmpty()) << scanner.problems().join(QLatin1Char('\n')).toStdString();

    // It did read the tree: lookups of every form are there.
    std::set<std::pair<QString, QString>> found;
    for (const TextKeyScanner::Lookup& lookup : scanner.lookups())
        found.insert({lookup.context, lookup.key});
    const std::set<std::pair<QString, QString>> known = {
        {QStringLiteral("LogonDialog"), QStringLiteral("LogonDialogWindowTitle")}, // tr()
        {QStringLiteral("Linguist"), QStringLiteral("ShowPassword")},              // Linguist::tr()
        {QStringLiteral("Linguist"), QStringLiteral("QDateTimeFormat")},           // translate()
        {QStringLiteral("PasscodeDialog"), QStringLiteral("P01BL")},               // QT_TR_NOOP
        {QStringLiteral("ReplyLogEvent"), QStringLiteral("UnknownErMsg")},         // QT_TRANSLATE_NOOP
        {QStringLiteral("ClientLogEvent"), QStringLiteral("documentId")},          // logdetail::AddId
        {QStringLiteral("Linguist"), QStringLiteral("ConditionKeyNotActive")},     // key table
    };
    for (const auto& lookup : known)
        EXPECT_EQ(found.count(lookup), 1u) << lookup.first.toStdString() << " " << lookup.second.toStdString();
}

TEST_F(CatalogueCheck, EveryKeyTheSourcesLookUpHasAnEnglishText)
{
    // context -> "key (file:line)" of the keys without a text.
    std::map<QString, std::set<QString>> missing;
    for (const TextKeyScanner::Lookup& lookup : scanner.lookups()) {
        const QByteArray disambiguation = lookup.disambiguation.toUtf8();
        const QString text = catalogue.translate(lookup.context.toUtf8().constData(), lookup.key.toUtf8().constData(),
                                                 lookup.disambiguation.isEmpty() ? nullptr : disambiguation.constData());
        if (text.isEmpty())
            missing[lookup.context].insert(QStringLiteral("%1 (%2)").arg(lookup.key, lookup.where));
    }

    QStringList report;
    for (const auto& context : missing) {
        report << QStringLiteral("%1:").arg(context.first);
        for (const QString& key : context.second)
            report << QStringLiteral("    ") + key;
    }
    EXPECT_TRUE(missing.empty()) << "keys without an English text in " << CATALOGUE << ":\n"
                                 << report.join(QLatin1Char('\n')).toStdString();
}

} // namespace
