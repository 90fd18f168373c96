// The scanner that the catalogue check relies on: what it must find, what it
// must not mistake for a lookup, and the calls it cannot follow.
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "textkeyscanner.h"

namespace {

// "context|key|disambiguation@line" of every lookup, in the order found.
std::vector<std::string> Found(const TextKeyScanner& scanner)
{
    std::vector<std::string> result;
    // section(':', -1) keeps only what follows the last colon of `where`, so
    // "product/client/view/consoleview.cpp:2" becomes "2"; the path is checked on its own where a
    // test needs it.
    for (const TextKeyScanner::Lookup& lookup : scanner.lookups())
        result.push_back(QStringLiteral("%1|%2|%3@%4")
                             .arg(lookup.context, lookup.key, lookup.disambiguation,
                                  lookup.where.section(QLatin1Char(':'), -1))
                             .toStdString());
    return result;
}

// Problems are joined one per line so that a failing expectation prints each of them in full as
// its message.
std::string Joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST(TextKeyScanner, FindsEveryLookupFormWithItsContextAndLine)
{
    // The cases are: an unqualified tr() taking the file class, X::tr() taking X even with spaces
    // around "::", translate() with a literal context, both NOOP macros, adjacent literals joined
    // into one key ("Split" "Key" gives SplitKey), and QT_TRANSLATE_NOOP3 whose third literal is
    // the disambiguation.
    const QString source = QStringLiteral(
        "ConsoleView::ConsoleView(QWidget* parent)\n"                          // 1
        "    : AbstractConsoleView(parent), m_label(new QLabel(tr(\"Title\")))\n" // 2
        "{\n"                                                                  // 3
        "    setWindowTitle(tr (\n"                                            // 4
        "        \"Caption\", \"window\"));\n"                                 // 5
        "    m_ok->setText(Linguist::tr(\"Ok\"));\n"                            // 6
        "    QObject::tr(\"CannotParseReply.\");\n"                             // 7
        "    QCoreApplication::translate(\"Linguist\", \"QDateFormat\");\n"     // 8
        "    const char* keys[] = {QT_TR_NOOP(\"First\"), QT_TRANSLATE_NOOP(\"Other\", \"Second\")};\n" // 9
        "    tr(\"Split\" \"Key\");\n"                                          // 10
        "    AbstractTextEditor :: tr(\"SetColumnWidthDialogTitle\");\n"        // 11
        "    QT_TRANSLATE_NOOP3(\"Ctx\", \"Third\", \"menu\");\n"               // 12
        "}\n");
    TextKeyScanner scanner;
    // The file class passed here is the context for every unqualified tr() and QT_TR_NOOP(), as
    // the "ConsoleView" rows of the expectation show.
    scanner.scanText(QStringLiteral("product/client/view/consoleview.cpp"), source, QStringLiteral("ConsoleView"));

    const std::vector<std::string> expected = {
        "ConsoleView|Title|@2",
        "ConsoleView|Caption|window@4",
        "Linguist|Ok|@6",
        "QObject|CannotParseReply.|@7",
        "Linguist|QDateFormat|@8",
        "ConsoleView|First|@9",
        "Other|Second|@9",
        "ConsoleView|SplitKey|@10",
        "AbstractTextEditor|SetColumnWidthDialogTitle|@11",
        "Ctx|Third|menu@12",
    };
    EXPECT_EQ(Found(scanner), expected);
    EXPECT_TRUE(scanner.problems().isEmpty()) << Joined(scanner.problems());
    // The full `where` is the path exactly as passed to scanText, a colon, and the line counted
    // from 1.
    EXPECT_EQ(scanner.lookups().front().where.toStdString(), "product/client/view/consoleview.cpp:2");
}

TEST(TextKeyScanner, IgnoresWhatIsNoLookup)
{
    // Every line but the last is a near miss: comments of both kinds, tr inside an ordinary and a
    // raw string literal, a translate through a member object with a parameter as key, tr through
    // a pointer, and a name only ending in "tr"; on the last line, 1'000 must not be taken for an
    // opening character literal that would hide the tr after it.
    const QString source = QStringLiteral(
        "// tr(\"InALineComment\")\n"
        "/* Linguist::tr(\"InABlock\")\n"
        "   tr(\"StillInTheBlock\") */\n"
        "const char* text = \"tr(\\\"InAString\\\") // not a comment\";\n"
        "const char* raw = R\"x(tr(\"InARawString\"))x\";\n"
        "QString Helper::label(const char* key) { return translator.translate(\"Ctx\", key); }\n"
        "widget->tr(\"ThroughAPointer\");\n"
        "setAttr(\"NotTr\");\n"
        "int n = 1'000; tr(\"AfterADigitSeparator\");\n");
    TextKeyScanner scanner;
    scanner.scanText(QStringLiteral("a.cpp"), source, QStringLiteral("A"));

    const std::vector<std::string> expected = {"A|AfterADigitSeparator|@9"};
    EXPECT_EQ(Found(scanner), expected);
    // The member calls with a variable key yield no problem either: a call through "." or "->" is
    // neither a lookup nor a call that must be listed.
    EXPECT_TRUE(scanner.problems().isEmpty()) << Joined(scanner.problems());
}

TEST(TextKeyScanner, KeyFunctionsTablesAndListedIndirectionsAreFollowed)
{
    TextKeyScanner scanner;
    // keyArgument counts from 0: label's key is its first argument, AddId's its third, which is
    // "userId" in the call scanned below.
    scanner.addKeyFunction({QStringLiteral("ClientLogEvent::label"), 0, QStringLiteral("ClientLogEvent")});
    scanner.addKeyFunction({QStringLiteral("logdetail::AddId"), 2, QStringLiteral("ClientLogEvent")});
    // Listing this call for its file keeps the variable-key translate inside label's own body from
    // being reported; its keys arrive through label's callers instead.
    scanner.addIndirection({QStringLiteral("log/clientlogevent.cpp"),
                            QStringLiteral("QCoreApplication::translate(\"ClientLogEvent\", key)")});
    // The helper forwards labelKey to label; its keys reach the scanner through the callers of
    // AddId, which is registered as a key function above.
    scanner.addIndirection({QStringLiteral("log/logdetail.cpp"), QStringLiteral("ClientLogEvent::label(labelKey)")});
    // Every match gives its first capture group as a key in the Linguist context; the \s* parts
    // let the second row, with spaces inside the braces and before the comma, match as well.
    scanner.addKeyTable({QStringLiteral("proxy/keyopening.cpp"),
                         QStringLiteral("\\{\\s*DocumentKeyValidator::\\w+\\s*,\\s*\"(\\w+)\"\\s*\\}"),
                         QStringLiteral("Linguist")});

    scanner.scanText(QStringLiteral("log/clientlogevent.cpp"),
                     QStringLiteral("std::string ClientLogEvent::label(const char* key)\n"
                                    "{ return QCoreApplication::translate(\"ClientLogEvent\", key).toStdString(); }\n"),
                     QStringLiteral("ClientLogEvent"));
    // An empty file class is enough here, since this text has no unqualified tr() or QT_TR_NOOP().
    scanner.scanText(QStringLiteral("log/logdetail.cpp"),
                     QStringLiteral("void AddId(LogEvent& event, const std::string& key, const char* labelKey, int id)\n"
                                    "{ event.add(key + \"Label\", ClientLogEvent::label(labelKey)); }\n"),
                     QString());
    scanner.scanText(QStringLiteral("log/selectuserlogevent.cpp"),
                     QStringLiteral("addKeyValuePair(\"cs1Label\", ClientLogEvent::label(\"userIdList\"));\n"
                                    "logdetail::AddId(*this, \"cn1\", \"userId\", request.user_id());\n"),
                     QStringLiteral("SelectUserLogEvent"));
    scanner.scanText(QStringLiteral("proxy/keyopening.cpp"),
                     QStringLiteral("const Refusal REFUSALS[] = {\n"
                                    "    {DocumentKeyValidator::ConditionKeyNotActive, \"ConditionKeyNotActive\"},\n"
                                    "    { DocumentKeyValidator::ConditionKeyNotActiveDay , \"ConditionKeyNotActiveDay\" },\n"
                                    "};\n"
                                    "QMessageBox::warning(parent, Linguist::tr(\"AccessDenied\"), "
                                    "Linguist::tr(refusal.text));\n"),
                     QString());
    // finish() looks at the key tables; the one table matched twice, so it adds no problem.
    scanner.finish();

    // Here the key-table lookups of proxy/keyopening.cpp come after the literal lookup of that
    // file, although their lines are earlier.
    const std::vector<std::string> expected = {
        "ClientLogEvent|userIdList|@1",
        "ClientLogEvent|userId|@2",
        "Linguist|AccessDenied|@5",
        "Linguist|ConditionKeyNotActive|@2",
        "Linguist|ConditionKeyNotActiveDay|@3",
    };
    EXPECT_EQ(Found(scanner), expected);
    // Linguist::tr(refusal.text) is the one call nobody listed.
    ASSERT_EQ(scanner.problems().size(), 1) << Joined(scanner.problems());
    // The message is "file:line: ", then the call spelled as at the call site, then the
    // instruction to list it.
    EXPECT_EQ(scanner.problems().front().toStdString(),
              "proxy/keyopening.cpp:5: the key of Linguist::tr(refusal.text) comes through a variable; "
              "list the call and where its keys come from");
}

TEST(TextKeyScanner, ReportsWhatItCannotFollow)
{
    struct Case {
        const char* name;
        QString source;
        QString fileClass;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"a key in a variable", QStringLiteral("\n  tr(error.key);\n"), QStringLiteral("A"),
         "a.cpp:2: the key of tr(error.key) comes through a variable"},
        {"a context in a variable", QStringLiteral("QCoreApplication::translate(context, \"Key\");"),
         QStringLiteral("A"), "a.cpp:1: the key of QCoreApplication::translate(context,\"Key\") comes through"},
        {"a class that cannot be told", QStringLiteral("QT_TR_NOOP(\"Orphan\");"), QString(),
         "a.cpp:1: QT_TR_NOOP(\"Orphan\") in a file whose class"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure inside the loop with the case's name.
        SCOPED_TRACE(c.name);
        // A fresh scanner per case keeps one case's problem from counting in the next case's size
        // check.
        TextKeyScanner scanner;
        scanner.scanText(QStringLiteral("a.cpp"), c.source, c.fileClass);
        EXPECT_TRUE(scanner.lookups().empty());
        ASSERT_EQ(scanner.problems().size(), 1) << Joined(scanner.problems());
        EXPECT_TRUE(scanner.problems().front().startsWith(QLatin1String(c.problem)))
            << scanner.problems().front().toStdString();
    }

    // A key table that matches nothing any more would let its keys go unchecked.
    TextKeyScanner scanner;
    // This pattern expects "Old::" rows but a.cpp holds "New::Value", so the table matches nothing
    // although its file is scanned.
    scanner.addKeyTable({QStringLiteral("a.cpp"), QStringLiteral("\\{\\s*Old::\\w+\\s*,\\s*\"(\\w+)\"\\s*\\}"),
                         QStringLiteral("Linguist")});
    // No text is ever scanned for missing.cpp, so this table matches nothing either, even with a
    // pattern that would match almost anything.
    scanner.addKeyTable({QStringLiteral("missing.cpp"), QStringLiteral("(\\w+)"), QStringLiteral("Linguist")});
    scanner.scanText(QStringLiteral("a.cpp"), QStringLiteral("{New::Value, \"Key\"}"), QStringLiteral("A"));
    scanner.finish();
    // Two problems: one per table that found nothing, reported by finish(), and none from
    // scanText, whose text holds no call.
    EXPECT_EQ(scanner.problems().size(), 2) << Joined(scanner.problems());
}

TEST(TextKeyScanner, FileClassIsTheQObjectClassNamedLikeTheFile)
{
    // The header has a forward declaration, a plain struct, a class inside a line comment, and the
    // real Q_OBJECT class with a nested struct; only LogonDialog may be taken.
    const QString header = QStringLiteral(
        "class QLabel;\n"
        "struct Row { int a; };\n"
        "// class LogonDialog : public QDialog { Q_OBJECT };\n"
        "class LogonDialog : public NetworkDialog\n"
        "{\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    explicit LogonDialog(QWidget* parent);\n"
        "    struct Inner { int b; };\n"
        "};\n");
    // The base name "logondialog" finds LogonDialog although their case differs.
    EXPECT_EQ(TextKeyScanner::FileClass(header, QStringLiteral("logondialog")).toStdString(), "LogonDialog");
    // NetworkDialog appears only as a base class, not as a Q_OBJECT class declared in this header,
    // so nothing is found.
    EXPECT_TRUE(TextKeyScanner::FileClass(header, QStringLiteral("networkdialog")).isEmpty());

    // Without Q_OBJECT its tr() would look the key up in a base class's context.
    EXPECT_TRUE(TextKeyScanner::FileClass(QStringLiteral("class Plain : public QObject { public: Plain(); };"),
                                          QStringLiteral("plain"))
                    .isEmpty());
    // The argument of Q_DECLARE_TR_FUNCTIONS is the context, not the name of the class that holds
    // it.
    EXPECT_EQ(TextKeyScanner::FileClass(QStringLiteral("class Helper final { Q_DECLARE_TR_FUNCTIONS(Linguist) };"),
                                        QStringLiteral("helper"))
                  .toStdString(),
              "Linguist");
}

TEST(TextKeyScanner, StrippingCommentsKeepsLinesAndLiterals)
{
    // A block comment spanning a line break, a line comment, then a string literal holding "//"
    // and a character literal holding '/', neither of which may start a comment.
    const QString source = QStringLiteral("a /* one\ntwo */ b // three\n\"// kept\" '/' c");
    const QString stripped = TextKeyScanner::StripComments(source);
    // Comments are blanked rather than removed, so the length and with it every line number stay
    // the same.
    EXPECT_EQ(stripped.size(), source.size());
    // Both line breaks survive, including the one inside the block comment.
    EXPECT_EQ(stripped.count(QLatin1Char('\n')), 2);
    // simplified() collapses the blanked runs into single spaces, leaving only the code and the
    // two literals.
    EXPECT_EQ(stripped.simplified().toStdString(), "a b \"// kept\" '/' c");
}

} // namespace
