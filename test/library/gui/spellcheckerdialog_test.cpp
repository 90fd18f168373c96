// The spell-check dialog with the built-in en_US dictionary: where the walk
// stops, Ignore, Ignore All, Change, Change All and Add to Dictionary, and
// what outlives the dialog.
#include <string>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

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

SpellChecker* Checker()
{
    return ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
}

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

const char* const COMPLETE = "The spell check is complete.";

} // namespace

class SpellCheckerDialogTest : public QObject
{
    Q_OBJECT

private slots:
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

    void init() { Checker()->reset(); }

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
    }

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
        QCOMPARE(suggestions->currentRow(), 0);
        QVERIFY(Enabled(&dialog, "changePushButton"));
        suggestions->setCurrentRow(1);
        const QString chosen = suggestions->item(1)->text();
        Click(&dialog, "changePushButton");
        QCOMPARE(edit.toPlainText(), chosen + QStringLiteral(" it"));
    }

    void noSuggestionsLeavesChangeDisabled()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("qxzqvkjwpq"));
        SpellCheckerDialog dialog(edit, &edit);
        QCOMPARE(Shown(&dialog), QStringLiteral("qxzqvkjwpq"));
        if (Child<QListWidget>(&dialog, "suggestionsListWidget")->count() != 0)
            QSKIP("the dictionary suggests something for the made-up word");
        QVERIFY(!Enabled(&dialog, "changePushButton"));
        QVERIFY(!Enabled(&dialog, "changeAllPushButton"));
        QVERIFY(Enabled(&dialog, "ignorePushButton"));
    }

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

    void closingHalfwayPutsTheCaretBack()
    {
        TestDocumentEditorView window;
        DocumentEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("some zorblex words"));
        QTextCursor caret(editor->document());
        caret.setPosition(16);
        caret.setPosition(14, QTextCursor::KeepAnchor);
        editor->setTextCursor(caret);
        testing_support::ModalDriver driver;
        QString stoppedAt;
        driver.answer<SpellCheckerDialog>([&stoppedAt](SpellCheckerDialog* dialog) {
            stoppedAt = Shown(dialog);
            Click(dialog, "closePushButton");
        });
        editor->checkSpelling();
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(stoppedAt, QStringLiteral("zorblex"));
        QCOMPARE(editor->textCursor().anchor(), 16);
        QCOMPARE(editor->textCursor().position(), 14);
    }

private:
    QTemporaryFile m_dictionaryFile;
    QTemporaryFile m_affixFile;
};

QTEST_MAIN(SpellCheckerDialogTest)
#include "spellcheckerdialog_test.moc"
