// Find and replace over one text widget: stepping through matches, the
// options, Find All's highlights, the replacements, and the caret put back
// when a dialog closes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextDocument>

#include "abstracttextreader.h"
#include "finddialog.h"
#include "findchild.h"
#include "guibasecatalogue.h"
#include "modaldriver.h"
#include "replacedialog.h"

namespace {

using testing_support::Child;

// Clears the line edit first, then sends the text as separate key presses. Each key press edits
// the field the way a user would, so the dialog's reaction to changed text (button enabling) is
// exercised and no earlier text is left in front.
void Type(QWidget* dialog, const char* edit, const QString& text)
{
    QLineEdit* line = Child<QLineEdit>(dialog, edit);
    line->clear();
    QTest::keyClicks(line, text);
}

// Looks the button up by object name as a QAbstractButton, so the same helper clicks push buttons,
// radio buttons and check boxes alike.
void Click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(Child<QAbstractButton>(dialog, button), Qt::LeftButton);
}

// A fresh cursor has no anchor, so setting it on the widget collapses any selection to a bare
// caret at `position`.
void PlaceCaret(QTextEdit& edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

// Start and end of the widget's selection; both equal the caret position when nothing is selected.
struct Selection
{
    int start;
    int end;
};

Selection Selected(const QTextEdit& edit)
{
    return {edit.textCursor().selectionStart(), edit.textCursor().selectionEnd()};
}

} // namespace

// Qt Test runs initTestCase first, then each slot in turn; a slot's `_data` function supplies the
// rows it is run once for.
class SearchDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // The English catalogue must be in place before any dialog is built, since `texts` compares
    // against English strings.
    void initTestCase() { QVERIFY(guibase_testing::InstallEnglishCatalogue()); }

    void texts()
    {
        QTextEdit edit;
        FindDialog find(edit, &edit);
        QCOMPARE(find.windowTitle(), QStringLiteral("Find Text"));
        QCOMPARE(Child<QRadioButton>(&find, "searchBackwardRadioButton")->text(),
                 QStringLiteral("Search backward"));
        QCOMPARE(Child<QCheckBox>(&find, "matchWholeWordsCheckBox")->text(),
                 QStringLiteral("Match only complete words"));
        QCOMPARE(Child<QPushButton>(&find, "findAllPushButton")->text(), QStringLiteral("Find All"));
        ReplaceDialog replace(edit, &edit);
        QCOMPARE(replace.windowTitle(), QStringLiteral("Find and Replace Text"));
        QCOMPARE(Child<QPushButton>(&replace, "replacePushButton")->text(), QStringLiteral("Replace..."));
        QCOMPARE(Child<QPushButton>(&replace, "replaceAllPushButton")->text(), QStringLiteral("Replace All"));
    }

    // On opening, the direction buttons are enabled while Find is not. After text is typed and
    // cleared, they are disabled as well. Find All stays enabled with the field empty.
    void findIsEnabledOnlyWithText()
    {
        QTextEdit edit;
        FindDialog dialog(edit, &edit);
        QPushButton* find = Child<QPushButton>(&dialog, "findPushButton");
        QRadioButton* forward = Child<QRadioButton>(&dialog, "searchForwardRadioButton");
        QVERIFY(!find->isEnabled());
        QVERIFY(forward->isEnabled());
        Type(&dialog, "findWhatLineEdit", QStringLiteral("x"));
        QVERIFY(find->isEnabled());
        Child<QLineEdit>(&dialog, "findWhatLineEdit")->clear();
        QVERIFY(!find->isEnabled());
        QVERIFY(!forward->isEnabled());
        QVERIFY(Child<QPushButton>(&dialog, "findAllPushButton")->isEnabled());
    }

    void findStepsThroughTheMatchesAndStopsAtTheLast()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("cat dog cat bird CAT end"));
        PlaceCaret(edit, 2);
        FindDialog dialog(edit, &edit);
        Type(&dialog, "findWhatLineEdit", QStringLiteral("cat"));
        // From the caret on: the first "cat" begins before it.
        const int expected[][2] = {{8, 11}, {17, 20}, {17, 20}, {17, 20}};
        // In "cat dog cat bird CAT end" the caret at 2 skips the "cat" at 0-3. Find selects 8-11,
        // then "CAT" at 17-20, matched without regard to case. Further clicks leave 17-20 selected
        // because the search does not wrap.
        for (const auto& match : expected) {
            Click(&dialog, "findPushButton");
            QCOMPARE(Selected(edit).start, match[0]);
            QCOMPARE(Selected(edit).end, match[1]);
        }
    }

    void options_data()
    {
        // `option` is the object name of the control to click before Find, empty for the defaults.
        // `start` is where the selection must begin.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("start"); // -1: nothing found, the caret stays
        QTest::newRow("case-insensitive by default") << "one Two two" << 0 << "two" << "" << 4;
        QTest::newRow("case sensitive") << "one Two two" << 0 << "two" << "caseSensitiveRadioButton" << 8;
        QTest::newRow("whole words") << "twofold two" << 0 << "two" << "matchWholeWordsCheckBox" << 8;
        // In "ab xx ab xx ab" the matches sit at 0, 6 and 12. Searching backward from caret 10
        // reaches 6 first.
        QTest::newRow("backward from the middle") << "ab xx ab xx ab" << 10 << "ab" << "searchBackwardRadioButton" << 6;
        // The only "ab" lies before caret 3 and the search runs forward, so nothing is found and
        // nothing is selected.
        QTest::newRow("no wrap at the end") << "ab xx" << 3 << "ab" << "" << -1;
    }

    void options()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, what);
        QFETCH(QString, option);
        QFETCH(int, start);
        QTextEdit edit;
        edit.setPlainText(text);
        PlaceCaret(edit, caret);
        FindDialog dialog(edit, &edit);
        Type(&dialog, "findWhatLineEdit", what);
        // Click takes a C string object name, so the QString is converted to Latin-1 bytes for the
        // lookup.
        if (!option.isEmpty())
            Click(&dialog, option.toLatin1().constData());
        Click(&dialog, "findPushButton");
        if (start < 0) {
            QVERIFY(!edit.textCursor().hasSelection());
            QCOMPARE(edit.textCursor().position(), caret);
        } else {
            QCOMPARE(Selected(edit).start, start);
            // Only the start is checked; a selection as long as the search text pins its end too.
            QCOMPARE(edit.textCursor().selectedText().length(), what.length());
        }
    }

    void findAllHighlightsEveryMatchInEitherDirectionAndClosingRestores_data()
    {
        QTest::addColumn<bool>("backward");
        QTest::newRow("forward") << false;
        // Find All walks the whole document whatever the direction.
        QTest::newRow("backward checked") << true;
    }

    void findAllHighlightsEveryMatchInEitherDirectionAndClosingRestores()
    {
        QFETCH(bool, backward);
        QTextEdit edit;
        // The five "a"s sit at 0, 3, 6, 9 and 12, which is why highlight i starts at 3 * i. The
        // selection 15-18 covers "end", after every match.
        edit.setPlainText(QStringLiteral("a1 a2 a3 a4 a5 end"));
        QTextCursor caret(edit.document());
        caret.setPosition(15);
        caret.setPosition(18, QTextCursor::KeepAnchor);
        edit.setTextCursor(caret);
        {
            FindDialog dialog(edit, &edit);
            Type(&dialog, "findWhatLineEdit", QStringLiteral("a"));
            if (backward)
                Click(&dialog, "searchBackwardRadioButton");
            Click(&dialog, "findAllPushButton");
            const QList<QTextEdit::ExtraSelection> highlights = edit.extraSelections();
            QCOMPARE(highlights.size(), 5);
            for (int i = 0; i < highlights.size(); ++i) {
                QCOMPARE(highlights[i].cursor.selectionStart(), 3 * i);
                QCOMPARE(highlights[i].format.background().color(), QColor(Qt::lightGray));
            }
            // Find All leaves the last match, at 12, selected.
            QCOMPARE(Selected(edit).start, 12);
            // A later Find goes on from where Find itself stood (the caret,
            // behind the last "a"), not from Find All's last match.
            Click(&dialog, "findPushButton");
            QCOMPARE(Selected(edit).start, 12);
        }
        // With the dialog gone, the highlights are cleared and the selection made before it
        // opened, 15-18, is back.
        QVERIFY(edit.extraSelections().isEmpty());
        QCOMPARE(Selected(edit).start, 15);
        QCOMPARE(Selected(edit).end, 18);
    }

    void replaceReplacesTheSelectionAsItStands()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("alpha beta"));
        ReplaceDialog dialog(edit, &edit);
        Type(&dialog, "findWhatLineEdit", QStringLiteral("alpha"));
        Type(&dialog, "replaceWithLineEdit", QStringLiteral("gamma"));
        // A bare caret inside "alpha" gives Replace no selection to work on, so the text stays as
        // it was.
        PlaceCaret(edit, 3);
        Click(&dialog, "replacePushButton");
        QCOMPARE(edit.toPlainText(), QStringLiteral("alpha beta"));
        QTextCursor beta(edit.document());
        beta.setPosition(6);
        beta.setPosition(10, QTextCursor::KeepAnchor);
        // "beta" does not match the search text "alpha", yet Replace swaps it for "gamma". The
        // selection is replaced as it stands.
        edit.setTextCursor(beta);
        Click(&dialog, "replacePushButton");
        QCOMPARE(edit.toPlainText(), QStringLiteral("alpha gamma"));
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QString>("result");
        // The replacement contains the search text, yet each "a" becomes "aa" once. Text already
        // replaced is not searched again.
        QTest::newRow("a doubled") << "a b a c a" << "a" << "aa" << false << "aa b aa c aa";
        // An empty replacement removes each match: "x1x2x" loses its three "x"s and leaves "12".
        QTest::newRow("empty deletes") << "x1x2x" << "x" << "" << false << "12";
        // Replace All reaches every match even with backward checked, giving the same result as a
        // forward pass.
        QTest::newRow("backward checked") << "a b a" << "a" << "c" << true << "c b c";
        QTest::newRow("no match") << "abc" << "z" << "y" << false << "abc";
    }

    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(bool, backward);
        QFETCH(QString, result);
        QTextEdit edit;
        edit.setPlainText(text);
        ReplaceDialog dialog(edit, &edit);
        Type(&dialog, "findWhatLineEdit", what);
        Type(&dialog, "replaceWithLineEdit", with);
        if (backward)
            Click(&dialog, "searchBackwardRadioButton");
        Click(&dialog, "replaceAllPushButton");
        QCOMPARE(edit.toPlainText(), result);
    }

    void emptySearchTextChangesNothing()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("abc"));
        // The whole text is selected, so Replace would have something to replace if an empty
        // search were acted on.
        edit.selectAll();
        ReplaceDialog dialog(edit, &edit);
        Type(&dialog, "replaceWithLineEdit", QStringLiteral("z"));
        for (const char* button : {"findAllPushButton", "replacePushButton", "replaceAllPushButton"})
            Click(&dialog, button);
        QCOMPARE(edit.toPlainText(), QStringLiteral("abc"));
        QVERIFY(edit.extraSelections().isEmpty());
    }

    void thePaneOpensTheFindDialogOnItself()
    {
        AbstractTextReader reader;
        reader.setPlainText(QStringLiteral("one two"));
        testing_support::ModalDriver driver;
        QString title;
        // Run on the Find dialog that findText opens. It records the title, finds "two" at 4-7,
        // then closes the dialog, so the caret check below shows the dialog's selection was
        // undone.
        driver.answer<FindDialog>([&](FindDialog* dialog) {
            title = dialog->windowTitle();
            Type(dialog, "findWhatLineEdit", QStringLiteral("two"));
            Click(dialog, "findPushButton");
            Click(dialog, "closePushButton");
        });
        // Returns once the dialog has been closed.
        reader.findText();
        QCOMPARE(driver.pending(), 0);
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(title, QStringLiteral("Find Text"));
        // Closed: the caret is back where it was.
        QCOMPARE(reader.textCursor().position(), 0);
    }
};

// QTEST_MAIN provides main. The class is declared in this .cpp, so its moc output is included
// below.
QTEST_MAIN(SearchDialogsTest)
#include "searchdialogs_test.moc"
