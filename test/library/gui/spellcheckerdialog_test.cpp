// The spell-check dialog with the built-in en_US dictionary: where the walk
// stops, Ignore, Ignore All, Change, Change All and Add to Dictionary, and
// what outlives the dialog.
#include <string>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "dictionaryentry.h"
#include "findchild.h"
#include "guibasecatalogue.h"
#include "modaldriver.h"
#include "spellchecker.h"
#include "spellcheckerdialog.h"
#include "testdocumenteditorview.h"
#include "utils.h"

namespace {

using testing_support::Child;

// Returns the ACE singleton, so every call yields the same SpellChecker, created on first use; the
// null mutex means no locking. What Ignore All and Add to Dictionary leave in it therefore
// outlives each dialog, which is what the later checks on Checker() read.
SpellChecker* Checker()
{
    return ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
}

// The word label holds either the misspelt word the walk stopped at or, once nothing is left, the
// COMPLETE text, so one comparison covers both states.
QString Shown(QWidget* dialog)
{
    return Child<QLabel>(dialog, "wordLabel")->text();
}

bool Enabled(QWidget* dialog, const char* button)
{
    return Child<QPushButton>(dialog, button)->isEnabled();
}

void Click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Matches only because initTestCase installs the English catalogue.
const char* const COMPLETE = "The spell check is complete.";

// A picture the edit's document knows as "pic.png".
void AddPicture(QTextEdit& edit)
{
    // A small solid image registered as a document resource under the name that both the HTML img
    // tags and the QTextImageFormat below use, so the picture resolves with no file on disk. It is
    // added before setHtml or insertImage in each test.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    edit.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")), picture);
}

} // namespace

class SpellCheckerDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // The dictionary and affix sit in Qt resources, which are not file-system paths, so they are
    // copied to temporary files and only those paths are handed to the checker. A failed catalogue
    // install aborts the whole run.
    void initTestCase()
    {
        QVERIFY(guibase_testing::InstallEnglishCatalogue());
        const QString dictionary =
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.dic"), m_dictionaryFile);
        const QString affix =
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.aff"), m_affixFile);
        Checker()->setDictionaryFile(dictionary.toStdString());
        Checker()->setAffixFile(affix.toStdString());
    }

    // Runs before each test function and each data row. Reset wipes what earlier dialogs left in
    // the shared checker, so checks such as an empty entry set start from a known state.
    void init() { Checker()->reset(); }

    // A word ends at a digit: "zorblex2 more" stops at "zorblex", not "zorblex2". The last row
    // puts an object replacement character right after "cell"; the word checked must end before
    // it, so the known word is let be and the walk completes.
    void whereTheWalkStops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stop"); // "" when the walk completes at once
        QTest::newRow("empty document") << "" << "";
        QTest::newRow("known words") << "The cat sat on the mat." << "";
        QTest::newRow("one-letter words and marks") << "a b x ! ? ; q" << "";
        QTest::newRow("a document of one misspelt word") << "zorblex" << "zorblex";
        QTest::newRow("first word misspelt") << "zorblex is here" << "zorblex";
        QTest::newRow("in the second paragraph") << "Good words.\nThen blorptang." << "blorptang";
        QTest::newRow("a word ends at a digit") << "zorblex2 more" << "zorblex";
        QTest::newRow("a known word before an object character")
            << QString(QStringLiteral("cell") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral(" end"))
            << "";
    }

    // The dialog walks to its first stop while it is being built, so the label and the editor's
    // selection are checked right after construction, before any click. On completion every action
    // button but Close is disabled; at a stop the misspelt word is also the editor's selected
    // text.
    void whereTheWalkStops()
    {
        QFETCH(QString, text);
        QFETCH(QString, stop);
        QTextEdit edit;
        edit.setPlainText(text);
        SpellCheckerDialog dialog(edit, &edit);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Spell Checker"));
        if (stop.isEmpty()) {
            QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
            for (const char* button : {"ignorePushButton", "ignoreAllPushButton", "changePushButton",
                                       "changeAllPushButton", "addToDictionaryPushButton"})
                QVERIFY2(!Enabled(&dialog, button), button);
            QVERIFY(Enabled(&dialog, "closePushButton"));
            return;
        }
        QCOMPARE(Shown(&dialog), stop);
        QCOMPARE(edit.textCursor().selectedText(), stop);
        QVERIFY(Enabled(&dialog, "ignorePushButton"));
        QVERIFY(Enabled(&dialog, "addToDictionaryPushButton"));
    }

    // Every word is checked, also one that follows a picture, a digit or
    // punctuation with no blank between, which the toolkit counts as part of
    // the word before: the walk stops at each misspelt word in turn.
    void everyWordIsChecked_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("stops");
        const QString picture = QStringLiteral("<img src=\"pic.png\">");
        QTest::newRow("a known word, a picture, a misspelt word")
            << QStringLiteral("hello%1tsett").arg(picture) << QStringList{"tsett"};
        QTest::newRow("misspelt words on both sides of a picture")
            << QStringLiteral("speling%1wrlod").arg(picture) << QStringList{"speling", "wrlod"};
        QTest::newRow("formatted words on both sides of a picture")
            << QStringLiteral("<b>Brigt</b>%1<i>tsett</i>").arg(picture) << QStringList{"Brigt", "tsett"};
        QTest::newRow("two pictures between") << QStringLiteral("hello%1%1wrlod").arg(picture) << QStringList{"wrlod"};
        QTest::newRow("a digit between") << QStringLiteral("hello7wrlod") << QStringList{"wrlod"};
        QTest::newRow("digits between misspelt words")
            << QStringLiteral("speling42wrlod end") << QStringList{"speling", "wrlod"};
        QTest::newRow("a comma between") << QStringLiteral("hello,wrlod") << QStringList{"wrlod"};
        QTest::newRow("blanks and paragraphs")
            << QStringLiteral("<p>speling  tsett</p><p>  wrlod</p>") << QStringList{"speling", "tsett", "wrlod"};
    }

    // `before` is taken after the HTML is loaded; comparing against it at the end proves that
    // Ignore never edits the text. Each Ignore moves to the next stop in turn, e.g. "speling",
    // then "wrlod", then the COMPLETE text.
    void everyWordIsChecked()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, stops);
        QTextEdit edit;
        AddPicture(edit);
        edit.setHtml(html);
        const QString before = edit.toPlainText();
        SpellCheckerDialog dialog(edit, &edit);
        for (const QString& stop : stops) {
            QCOMPARE(Shown(&dialog), stop);
            QCOMPARE(edit.textCursor().selectedText(), stop);
            Click(&dialog, "ignorePushButton");
        }
        QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        QCOMPARE(edit.toPlainText(), before);
    }

    // A change of a word right after a picture keeps the picture.
    void aChangeAfterAPictureKeepsIt()
    {
        QTextEdit edit;
        AddPicture(edit);
        edit.setHtml(QStringLiteral("hello<img src=\"pic.png\">wrlod"));
        SpellCheckerDialog dialog(edit, &edit);
        // The walk skips "hello" and stops at the word glued to the far side of the picture.
        QCOMPARE(Shown(&dialog), QStringLiteral("wrlod"));
        QListWidget* suggestions = Child<QListWidget>(&dialog, "suggestionsListWidget");
        const QList<QListWidgetItem*> world = suggestions->findItems(QStringLiteral("world"), Qt::MatchExactly);
        QVERIFY(!world.isEmpty());
        suggestions->setCurrentItem(world.first());
        Click(&dialog, "changePushButton");
        QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        // The object replacement character is the picture's place in the plain text, so finding it
        // between the two words shows the change kept the picture.
        QCOMPARE(edit.toPlainText(), QStringLiteral("hello") + QChar(QChar::ObjectReplacementCharacter)
                                         + QStringLiteral("world"));
    }

    // The walk stops at "zorblex"; Ignore All then skips its third copy but still stops at
    // "Zorblex", so the match is case-sensitive. After the dialog is gone, the checker accepts
    // "zorblex" while storing no dictionary entry for it.
    void ignoreAllIsCaseSensitiveAndOutlivesTheWalkUnstored()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("zorblex Zorblex zorblex end"));
        {
            SpellCheckerDialog dialog(edit, &edit);
            QCOMPARE(Shown(&dialog), QStringLiteral("zorblex"));
            Click(&dialog, "ignoreAllPushButton");
            QCOMPARE(Shown(&dialog), QStringLiteral("Zorblex"));
            Click(&dialog, "ignorePushButton");
            QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        }
        QVERIFY(Checker()->getSpellChecker()->spell(std::string("zorblex")));
        QVERIFY(Checker()->getDictionaryEntries().isEmpty());
    }

    // Change All replaces the second "teh" without stopping there. The next dialog on the same
    // editor, with no reset in between, stops at "teh" again, so the replacement rule ended with
    // its dialog.
    void changeAllIsSilentLaterAndForgottenByTheNextDialog()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("teh cat and teh dog"));
        {
            SpellCheckerDialog dialog(edit, &edit);
            QCOMPARE(Shown(&dialog), QStringLiteral("teh"));
            QListWidget* suggestions = Child<QListWidget>(&dialog, "suggestionsListWidget");
            const QList<QListWidgetItem*> the = suggestions->findItems(QStringLiteral("the"), Qt::MatchExactly);
            QVERIFY(!the.isEmpty());
            suggestions->setCurrentItem(the.first());
            Click(&dialog, "changeAllPushButton");
            QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        }
        QCOMPARE(edit.toPlainText(), QStringLiteral("the cat and the dog"));
        edit.setPlainText(QStringLiteral("teh end"));
        SpellCheckerDialog next(edit, &edit);
        QCOMPARE(Shown(&next), QStringLiteral("teh"));
    }

    void changeTakesTheChosenSuggestion()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("recieve it"));
        SpellCheckerDialog dialog(edit, &edit);
        QListWidget* suggestions = Child<QListWidget>(&dialog, "suggestionsListWidget");
        QVERIFY(suggestions->count() >= 2);
        // The first suggestion is preselected, which is what enables Change without any click.
        QCOMPARE(suggestions->currentRow(), 0);
        QVERIFY(Enabled(&dialog, "changePushButton"));
        suggestions->setCurrentRow(1);
        const QString chosen = suggestions->item(1)->text();
        Click(&dialog, "changePushButton");
        // Only the word is replaced; the rest of the line, " it", is untouched.
        QCOMPARE(edit.toPlainText(), chosen + QStringLiteral(" it"));
    }

    void noSuggestionsLeavesChangeDisabled()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("qxzqvkjwpq"));
        SpellCheckerDialog dialog(edit, &edit);
        QCOMPARE(Shown(&dialog), QStringLiteral("qxzqvkjwpq"));
        // The test depends on the dictionary offering nothing for this word; if it suggests
        // something, the case cannot be reached and the test is skipped rather than failed.
        if (Child<QListWidget>(&dialog, "suggestionsListWidget")->count() != 0)
            QSKIP("the dictionary suggests something for the made-up word");
        QVERIFY(!Enabled(&dialog, "changePushButton"));
        QVERIFY(!Enabled(&dialog, "changeAllPushButton"));
        QVERIFY(Enabled(&dialog, "ignorePushButton"));
    }

    // Add to Dictionary makes the walk skip the third "glimbers", so the next stop is "zorblex".
    // Only the added word becomes a Private entry; the ignored word is accepted by the later
    // dialog without being stored.
    void addToDictionaryReachesTheUsersWordsAndLaterWalks()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("glimbers and zorblex and glimbers"));
        {
            SpellCheckerDialog dialog(edit, &edit);
            QCOMPARE(Shown(&dialog), QStringLiteral("glimbers"));
            Click(&dialog, "addToDictionaryPushButton");
            QCOMPARE(Shown(&dialog), QStringLiteral("zorblex"));
            Click(&dialog, "ignoreAllPushButton");
            QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        }
        const QSet<DictionaryEntry>& entries = Checker()->getDictionaryEntries();
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.contains(DictionaryEntry("glimbers", "", "", DictionaryEntry::Private)));
        SpellCheckerDialog later(edit, &edit);
        QCOMPARE(Shown(&later), QLatin1String(COMPLETE));
    }

    // A picture right after a word, in a table cell: the word checked ends
    // before it, a known word is let be and a change keeps the picture.
    void aWordEndsAtAPictureAndChangeKeepsIt_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stop");
        QTest::newRow("known word") << "cell" << "";
        QTest::newRow("misspelt word") << "celll" << "celll";
    }

    // A one-row, two-column table: the first cell holds the word followed directly by the picture,
    // the second holds "after". The row for a known word expects no stop; the row for a misspelt
    // word is changed to "cell". Either way, the first cell must end up as "cell" plus the
    // picture.
    void aWordEndsAtAPictureAndChangeKeepsIt()
    {
        QFETCH(QString, word);
        QFETCH(QString, stop);
        QTextEdit edit;
        AddPicture(edit);
        QTextCursor cursor(edit.document());
        QTextTable* table = cursor.insertTable(1, 2);
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        cell.insertText(word);
        QTextImageFormat image;
        image.setName(QStringLiteral("pic.png"));
        cell.insertImage(image);
        table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("after"));
        const QString picture1{QChar(QChar::ObjectReplacementCharacter)};

        SpellCheckerDialog dialog(edit, &edit);
        if (stop.isEmpty()) {
            QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        } else {
            QCOMPARE(Shown(&dialog), stop);
            QCOMPARE(edit.textCursor().selectedText(), stop);
            QListWidget* suggestions = Child<QListWidget>(&dialog, "suggestionsListWidget");
            const QList<QListWidgetItem*> cellWord = suggestions->findItems(QStringLiteral("cell"), Qt::MatchExactly);
            QVERIFY(!cellWord.isEmpty());
            suggestions->setCurrentItem(cellWord.first());
            Click(&dialog, "changePushButton");
            QCOMPARE(Shown(&dialog), QLatin1String(COMPLETE));
        }
        // The selection spans the whole first cell, so the compare sees nothing added or lost
        // around the picture.
        const QTextTableCell first = table->cellAt(0, 0);
        QTextCursor inCell = first.firstCursorPosition();
        inCell.setPosition(first.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QCOMPARE(inCell.selectedText(), QStringLiteral("cell") + picture1);
        // A cursor's charFormat is that of the character before its position, here the last
        // character of the cell, which must still be the image.
        QVERIFY(inCell.charFormat().isImageFormat());
    }

    void closingHalfwayPutsTheCaretBack()
    {
        TestDocumentEditorView window;
        DocumentEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("some zorblex words"));
        QTextCursor caret(editor->document());
        // Anchor 16 and position 14 make a backward selection inside "words". Both ends are
        // checked afterwards, so the direction must be restored as well, not just the range.
        caret.setPosition(16);
        caret.setPosition(14, QTextCursor::KeepAnchor);
        editor->setTextCursor(caret);
        testing_support::ModalDriver driver;
        QString stoppedAt;
        // The dialog runs modally inside checkSpelling, so the registered answer acts on it from
        // within: it records the first stop and closes the walk halfway.
        driver.answer<SpellCheckerDialog>([&stoppedAt](SpellCheckerDialog* dialog) {
            stoppedAt = Shown(dialog);
            Click(dialog, "closePushButton");
        });
        editor->checkSpelling();
        // No answer is left waiting, so the modal dialog was shown and answered.
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(stoppedAt, QStringLiteral("zorblex"));
        QCOMPARE(editor->textCursor().anchor(), 16);
        QCOMPARE(editor->textCursor().position(), 14);
    }

private:
    // The temporary files live as long as the test object, so the paths given to the checker stay
    // valid through every test.
    QTemporaryFile m_dictionaryFile;
    QTemporaryFile m_affixFile;
};

QTEST_MAIN(SpellCheckerDialogTest)
#include "spellcheckerdialog_test.moc"
