// The editor-window base in a small derived window: menus and tool bars
// after the steps, the presets, the synchronisation of the formatting
// controls with the caret (which never writes back into the text), the
// alignment signal, and switching actions and tool bars as a whole.
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QSet>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextListFormat>
#include <QTextTable>
#include <QToolBar>

#include "editoraction.h"
#include "findchild.h"
#include "guibasecatalogue.h"
#include "testeditorview.h"

namespace {

using testing_support::Child;

// Looks an action of the window up by object name through the shared helper.
QAction* Action(QMainWindow* window, const char* name)
{
    return testing_support::EditorAction(window, name);
}

// The entries of a menu, "-" for a separator.
QStringList Entries(const QList<QAction*>& actions)
{
    QStringList entries;
    for (const QAction* action : actions)
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

// Lists the menu titles in the order they appear on the menu bar.
QStringList MenuBarEntries(QMainWindow* window)
{
    return Entries(window->menuBar()->actions());
}

// Returns the first menu on the menu bar whose title matches; if none matches, qFatal ends the
// whole test run.
QMenu* Menu(QMainWindow* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    qFatal("no menu %s", qPrintable(title));
}

// Moves the editor's own caret, not a separate cursor, so the view reacts as it would to a move
// made by the user.
void PlaceCaret(QTextEdit* edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

} // namespace

class TextEditorViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Menu entries, tool tips and box texts are compared as English text.
    void initTestCase() { QVERIFY(guibase_testing::InstallEnglishCatalogue()); }

    void menusAfterTheSteps()
    {
        TestEditorView window;
        // steps() records the initialisation steps in the order they were called. The menu bar
        // shows Insert and Format before Table and adds Help, so its order is not the step order.
        QCOMPARE(window.steps(), QStringList({"File", "Edit", "View", "Table", "Insert", "Format", "Tools",
                                              "StandardToolBar", "FormattingToolBar", "IconToolBar"}));
        QCOMPARE(MenuBarEntries(&window),
                 QStringList({"File", "Edit", "View", "Insert", "Format", "Table", "Tools", "Help"}));
        QCOMPARE(Entries(Menu(&window, "File")->actions()),
                 QStringList({"Save", "-", "Close", "-", "Export to Text File...", "Export to PDF File...",
                              "-", "Print...", "Print Preview..."}));
        QCOMPARE(Entries(Menu(&window, "Edit")->actions()),
                 QStringList({"Undo", "Redo", "-", "Cut", "Copy", "Paste", "-", "Select All", "-", "Find",
                              "Replace..."}));
        QCOMPARE(Entries(Menu(&window, "Insert")->actions()),
                 QStringList({"Bullet List Circles", "Bullet List Filled Circles", "Bullet List Filled Squares",
                              "Ordered List Decimal Values", "Ordered List Uppercase Latin Characters",
                              "Ordered List Lowercase Latin Characters",
                              "Numbered List Uppercase Roman Numerals",
                              "Numbered List Lowercase Roman Numerals", "-", "Line", "Table...",
                              "Picture..."}));
        const QStringList format = Entries(Menu(&window, "Format")->actions());
        // Only the first 11 Format entries are pinned; the rest are checked only by the total of
        // 19.
        QCOMPARE(format.mid(0, 11), QStringList({"Bold", "Italic", "Underline", "-", "Align Left", "Align Center",
                                                 "Align Right", "Align Justify", "-", "No Text List", "-"}));
        QCOMPARE(format.size(), 19);
        QCOMPARE(Entries(Menu(&window, "Table")->actions()),
                 QStringList({"Insert Row", "Insert Column", "Set Column Width...", "-", "Delete Row",
                              "Delete Column"}));
        QCOMPARE(Entries(Menu(&window, "Tools")->actions()), QStringList({"Check Spelling..."}));
        QCOMPARE(Entries(Menu(&window, "Help")->actions()), QStringList({"About Quillon..."}));

        QToolBar* standard = Child<QToolBar>(&window, "StandardToolBar");
        QCOMPARE(standard->windowTitle(), QStringLiteral("Standard"));
        QCOMPARE(Entries(standard->actions()),
                 QStringList({"Save", "-", "Print...", "-", "Undo", "Redo", "-", "Cut", "Copy", "Paste"}));
        QCOMPARE(Action(&window, "italicAction")->toolTip(),
                 QStringLiteral("Format Italic<p><small>Make the selected text talic.</small></p>"));
        QCOMPARE(Action(&window, "cutAction")->statusTip(),
                 QStringLiteral("Delete the current selection and copy it to the clipboard."));
        QToolBar* formatting = Child<QToolBar>(&window, "FormattingToolBar");
        QCOMPARE(formatting->windowTitle(), QStringLiteral("Formatting Toolbar"));
        // The formatting bar can dock only at the top or bottom, and it starts at the top.
        QCOMPARE(formatting->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
        QCOMPARE(window.toolBarArea(formatting), Qt::TopToolBarArea);
    }

    void freshBoxesShowTheStandardFont()
    {
        TestEditorView window;
        QCOMPARE(Child<QFontComboBox>(&window, "FontName")->currentFont().family(), QStringLiteral("DejaVu Sans"));
        QComboBox* size = Child<QComboBox>(&window, "FontSize");
        QCOMPARE(size->currentText(), QStringLiteral("10"));
        // 18 sizes and 11 colours; item 7 is "Light Blue", which the swatch test draws.
        QCOMPARE(size->count(), 18);
        QComboBox* colour = Child<QComboBox>(&window, "FontColor");
        QCOMPARE(colour->currentText(), QStringLiteral("Black"));
        QCOMPARE(colour->count(), 11);
        QCOMPARE(colour->itemText(7), QStringLiteral("Light Blue"));
    }

    // The colour box's swatches are drawn once for every window: each
    // window's own would stay in the pixmap cache, once drawn, after it
    // closed. A second window shows the first one's pictures, each colour
    // its own.
    void everyWindowShowsTheSameSwatches()
    {
        // Each call builds and shows a window, grab() forces the colour box to paint, and the call
        // collects every item icon's cache key. The window is destroyed when the lambda returns.
        const auto swatches = [] {
            TestEditorView window;
            window.show();
            QComboBox* colour = Child<QComboBox>(&window, "FontColor");
            colour->grab();
            QList<qint64> keys;
            for (int i = 0; i < colour->count(); ++i)
                keys << colour->itemIcon(i).cacheKey();
            return keys;
        };
        const QList<qint64> first = swatches();
        QCOMPARE(first.size(), 11);
        // Eleven distinct keys: each colour has an icon of its own.
        QCOMPARE(QSet<qint64>(first.cbegin(), first.cend()).size(), 11);
        // A second window, built after the first is gone, shows exactly the same icons.
        QCOMPARE(swatches(), first);

        TestEditorView window;
        QComboBox* colour = Child<QComboBox>(&window, "FontColor");
        const QSize size = colour->iconSize();
        // Rendered at the box's icon size, the centre pixel of item 7 must be the colour that the
        // item's text names, as QColor::fromString reads it.
        const QImage light = colour->itemIcon(7).pixmap(size).toImage();
        QCOMPARE(light.size(), size);
        QCOMPARE(light.pixelColor(size.width() / 2, size.height() / 2), QColor::fromString(colour->itemText(7)));
    }

    void synchronisation_data()
    {
        // "LEFTRIGHT" in html is not markup: synchronisation gives its block both the left and the
        // right alignment flag.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("checked"); // the actions that must be checked
        QTest::addColumn<QString>("unchecked");
        QTest::addColumn<QString>("size");   // the size box's text, "" for none
        QTest::addColumn<QString>("colour"); // the colour box's text after the move
        QTest::newRow("weight 600 is bold")
            << "<p><span style='font-weight:600'>semi</span></p>" << "boldAction" << "italicAction" << "10"
            << "Black";
        QTest::newRow("weight 500 is not")
            << "<p><span style='font-weight:500'>medium</span></p>" << "" << "boldAction" << "10" << "Black";
        QTest::newRow("alignment 0 reads as left") << "<p>plain</p>" << "alignLeftAction noTextListAction" << ""
                                                   << "10" << "Black";
        QTest::newRow("centred") << "<p align='center'>mid</p>" << "alignCenterAction" << "alignLeftAction"
                                 << "10" << "Black";
        QTest::newRow("left and right bits read as left") << "LEFTRIGHT" << "alignLeftAction"
                                                          << "alignRightAction" << "10" << "Black";
        // 13 pt is not among the size entries, so the size box shows no entry at all.
        QTest::newRow("13 pt leaves the size box empty")
            << "<p><span style='font-size:13pt'>odd</span></p>" << "" << "" << "" << "Black";
        QTest::newRow("italic underlined red")
            << "<p><span style='font-style:italic;text-decoration:underline;color:#ff0000'>x</span></p>"
            << "italicAction underlineAction" << "boldAction" << "10" << "Red";
        // Grey is not among the colour entries, so the box keeps the "Dark Blue" set before the
        // move.
        QTest::newRow("grey leaves the colour box") << "<p><span style='color:#808080'>grey</span></p>" << ""
                                                    << "" << "10" << "Dark Blue";
        QTest::newRow("upper-alpha list") << "<ol style='list-style-type: upper-alpha'><li>one</li></ol>"
                                          << "textListUpperAlphaAction" << "textListLowerAlphaAction noTextListAction"
                                          << "10" << "Black";
    }

    void synchronisation()
    {
        QFETCH(QString, html);
        QFETCH(QString, checked);
        QFETCH(QString, unchecked);
        QFETCH(QString, size);
        QFETCH(QString, colour);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        // This row sets AlignLeft | AlignRight directly on the block, which HTML cannot express.
        if (html == QStringLiteral("LEFTRIGHT")) {
            editor->setPlainText(QStringLiteral("both"));
            QTextCursor cursor(editor->document());
            QTextBlockFormat format;
            format.setAlignment(Qt::AlignLeft | Qt::AlignRight);
            cursor.mergeBlockFormat(format);
        } else {
            editor->setHtml(html);
        }
        {
            // "Dark Blue" shown before the move, without choosing it.
            QComboBox* box = Child<QComboBox>(&window, "FontColor");
            // The blocker suppresses the box's change signals, so showing "Dark Blue" does not
            // apply that colour to the text.
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(9);
        }
        // Right is pre-checked in every row, and Centre is set from the HTML unless left is
        // expected, so any other expected alignment shows that the caret move replaced the stale
        // state.
        Action(&window, "alignRightAction")->setChecked(true);
        if (!checked.contains(QStringLiteral("alignLeft")))
            Action(&window, "alignCenterAction")->setChecked(html.contains(QStringLiteral("center")));
        // Two moves make sure the caret really changes position before the states are read.
        PlaceCaret(editor, 1);
        PlaceCaret(editor, 2);
        for (const QString& name : checked.split(' ', Qt::SkipEmptyParts))
            QVERIFY2(Action(&window, name.toLatin1().constData())->isChecked(), qPrintable(name));
        for (const QString& name : unchecked.split(' ', Qt::SkipEmptyParts))
            QVERIFY2(!Action(&window, name.toLatin1().constData())->isChecked(), qPrintable(name));
        QComboBox* sizeBox = Child<QComboBox>(&window, "FontSize");
        QCOMPARE(sizeBox->currentText(), size);
        // An empty expected size also requires that no item is current.
        if (size.isEmpty())
            QCOMPARE(sizeBox->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(&window, "FontColor")->currentText(), colour);
    }

    void movingTheCaretNeverRewritesTheText_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }

    void movingTheCaretNeverRewritesTheText()
    {
        QFETCH(bool, readOnly);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        // 13 pt, a missing family and grey are all values the boxes cannot show. If
        // synchronisation wrote the boxes' fallbacks back into the text, the HTML would change.
        editor->setHtml(QStringLiteral(
            "<p>plain <span style='font-size:13pt'>thirteen</span> "
            "<span style='font-family:\"No Such Family Anywhere\"'>missing</span> "
            "<span style='color:#808080'>grey</span></p>"));
        editor->setReadOnly(readOnly);
        // With an empty undo stack and the modified flag cleared, any edit caused by a caret move
        // would show as an undo step or as a modification.
        editor->document()->clearUndoRedoStacks();
        editor->document()->setModified(false);
        const QString before = editor->toHtml();
        // Position 2 is in "plain", 9 in "thirteen", 18 in "missing" and 26 in "grey"; the caret
        // then returns to the start.
        for (int position : {2, 9, 18, 26, 2})
            PlaceCaret(editor, position);
        QCOMPARE(editor->toHtml(), before);
        QCOMPARE(editor->document()->availableUndoSteps(), 0);
        QVERIFY(!editor->document()->isModified());
    }

    void theUsersChoiceInTheBoxesReachesTheText()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("word"));
        PlaceCaret(editor, 2);
        Child<QComboBox>(&window, "FontSize")->setCurrentText(QStringLiteral("14"));
        Child<QComboBox>(&window, "FontColor")->setCurrentText(QStringLiteral("Dark Red"));
        QTextCursor cursor(editor->document());
        // Position 1 reads the first letter, so the choices reached text beyond the caret at 2.
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().fontPointSize(), 14.0);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x8b, 0, 0));
    }

    void tableActionsFollowTheCaretOnlyWhileActionsAreOn()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("before"));
        QTextCursor cursor(editor->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertTable(2, 2);
        const char* const tableActions[] = {"insertRowsAction", "insertColumnsAction", "setColumnWidthAction",
                                            "deleteRowsAction", "deleteColumnsAction"};
        // Position 8 lies inside the table appended after "before", and position 1 lies in that
        // word.
        PlaceCaret(editor, 8);
        for (const char* name : tableActions)
            QVERIFY2(Action(&window, name)->isEnabled(), name);
        PlaceCaret(editor, 1);
        for (const char* name : tableActions)
            QVERIFY2(!Action(&window, name)->isEnabled(), name);
        // Once the actions are switched off, moving into a table must not turn the table actions
        // back on.
        window.setActionsEnabled(false);
        PlaceCaret(editor, 8);
        for (const char* name : tableActions)
            QVERIFY2(!Action(&window, name)->isEnabled(), name);
    }

    void alignCenterEmitsHorizontalCentre()
    {
        TestEditorView window;
        window.editor()->setPlainText(QStringLiteral("x"));
        QSignalSpy spy(&window, &AbstractTextEditorView::setAlignment);
        Action(&window, "alignCenterAction")->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignHCenter));
        // Qt::AlignHCenter is the flag value 4, so the signal carries the horizontal flag alone,
        // without any vertical part.
        QCOMPARE(int(spy.at(0).at(0).value<Qt::Alignment>()), 4);
        QCOMPARE(window.editor()->alignment(), Qt::Alignment(Qt::AlignHCenter));
        Action(&window, "alignJustifyAction")->trigger();
        QCOMPARE(window.editor()->alignment(), Qt::Alignment(Qt::AlignJustify));
    }

    void actionsAndToolBarsAsAWhole()
    {
        TestEditorView window;
        window.setActionsEnabled(false);
        // These four actions stay enabled when the rest are switched off.
        for (const char* name : {"increaseIndentAction", "decreaseIndentAction", "closeAction", "aboutAction"})
            QVERIFY2(Action(&window, name)->isEnabled(), name);
        for (const char* name : {"saveAction", "copyAction", "pasteAction", "boldAction", "alignLeftAction",
                                 "textListDiscAction", "checkSpellingAction", "insertRowsAction",
                                 "replaceAction"})
            QVERIFY2(!Action(&window, name)->isEnabled(), name);
        // Every entry of the Insert menu except separators is disabled.
        for (const QAction* action : Menu(&window, "Insert")->actions())
            QVERIFY2(action->isSeparator() || !action->isEnabled(), qPrintable(action->text()));
        for (const char* name : {"FontName", "FontSize", "FontColor"})
            QVERIFY2(!Child<QWidget>(&window, name)->isEnabled(), name);
        window.setActionsEnabled(true);
        QVERIFY(Action(&window, "copyAction")->isEnabled());

        window.show();
        const char* const bars[] = {"StandardToolBar", "FormattingToolBar", "IconToolBar"};
        // Switching the tool bars off both hides and disables them.
        window.setToolBarsEnabled(false);
        for (const char* name : bars) {
            QVERIFY2(!Child<QToolBar>(&window, name)->isVisible(), name);
            QVERIFY2(!Child<QToolBar>(&window, name)->isEnabled(), name);
        }
        // Calling the slot by name shows the bars again but leaves them disabled.
        QMetaObject::invokeMethod(&window, "toolbars", Q_ARG(bool, true));
        for (const char* name : bars) {
            QVERIFY2(Child<QToolBar>(&window, name)->isVisible(), name);
            QVERIFY2(!Child<QToolBar>(&window, name)->isEnabled(), name);
        }
    }

    void closeClosesTheWindow()
    {
        QPointer<TestEditorView> window = new TestEditorView;
        window->show();
        Action(window, "closeAction")->trigger();
        // Delivering pending deferred deletes lets a deleteLater caused by closing take effect;
        // the QPointer then reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TextEditorViewTest)
#include "texteditorview_test.moc"
