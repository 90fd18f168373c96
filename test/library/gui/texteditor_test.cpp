// The editable text widget and the editor-window template: tables, column
// widths and pictures (dialogs answered by the driver, the file dialog by a
// chooser, settings isolated), and the template's connections in both of
// its instances.
#include <QAbstractTextDocumentLayout>
#include <QTextTable>
#include <optional>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QToolButton>

#include "columnwidthdelegate.h"
#include "documenteditor.h"
#include "finddialog.h"
#include "editoraction.h"
#include "guibasecatalogue.h"
#include "inserttabledialog.h"
#include "messageeditor.h"
#include "modaldriver.h"
#include "replacedialog.h"
#include "scopedoverride.h"
#include "scriptedchoosers.h"
#include "settings.h"
#include "spellcheckerdialog.h"
#include "temporarysettings.h"
#include "texteditorview.h"

using testing_support::ModalDriver;

namespace {

// An editor window as the document and message editor windows make one:
// the template, then the steps.
template <class Editor>
class EditorWindow : public TextEditorView<Editor>
{
public:
    // Runs the template's initialisation steps in the same order the view test's step log expects:
    // seven menus, then three tool bars. It then hands m_textEditor to the window as its central
    // widget, which reparents the editor to the window, as bothInstancesConnectTheActionsAlike
    // checks.
    EditorWindow()
    {
        this->initializeFileMenu();
        this->initializeEditMenu();
        this->initializeViewMenu();
        this->initializeTableMenu();
        this->initializeInsertMenu();
        this->initializeFormatMenu();
        this->initializeToolsMenu();
        this->initializeStandardToolBar();
        this->initializeFormattingToolBar();
        this->initializeIconToolBar();
        this->setCentralWidget(this->m_textEditor);
    }
    // Returns the template's m_textEditor typed as the concrete editor, so tests can call
    // DocumentEditor or MessageEditor members such as insertPicture without a cast.
    Editor* editor() const { return this->m_textEditor; }
};

using DocumentWindow = EditorWindow<DocumentEditor>;
using MessageWindow = EditorWindow<MessageEditor>;

// Looks an action of the window up by object name through the shared helper, so every test names
// actions as strings like "insertPictureAction".
QAction* Action(QMainWindow* window, const char* name)
{
    return testing_support::EditorAction(window, name);
}

// Creates the folder with any missing parents, then saves a width by height dark green RGB32
// picture there; QImage::save picks the format from the suffix. For example, ("holiday",
// "beach.png", 30, 20) gives the 30 by 20 picture that the first picture test later reads back as
// image width 30 and height 20.
QString WritePicture(const QString& folder, const QString& name, int width, int height)
{
    QDir().mkpath(folder);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = QDir(folder).filePath(name);
    picture.save(path);
    return path;
}

// QStringList::count returns a size type, so the result is cast to int to match the int literals
// QCOMPARE compares it with.
int Count(const QStringList& list, const QString& value)
{
    return static_cast<int>(list.count(value));
}

} // namespace

// One scripted file chooser serves every test: it is installed once for the whole run, while the
// settings and the temporary folder are made anew for each test.
class TextEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // The English catalogue must be in place because dialog titles and filters are compared as
    // English text; the override then routes the editor's file dialogs to m_files until
    // cleanupTestCase.
    void initTestCase()
    {
        QVERIFY(guibase_testing::InstallEnglishCatalogue());
        m_fileOverride.emplace(m_files);
    }

    // Removes the chooser override once every slot has run.
    void cleanupTestCase() { m_fileOverride.reset(); }

    // Fresh settings and a fresh temporary folder for each test, and an empty chooser, so indices
    // into m_files.asked start at 0 in every test and picture directories from one test never leak
    // into the next.
    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_folder = std::make_unique<QTemporaryDir>();
        m_files.answers.clear();
        m_files.asked.clear();
    }

    // The folder goes first; removing the QTemporaryDir deletes it with the pictures written into
    // it.
    void cleanup()
    {
        m_folder.reset();
        m_settings.reset();
    }

    // First of the picture tests: the process's first dialog.
    void picturesComeFromTheirDirectoryThroughTheSearchPath()
    {
        DocumentWindow window;
        DocumentEditor* editor = window.editor();
        // Read before any insertion: the first dialog must start in this directory, or in "." when
        // it is empty.
        const QString home = Settings().getHomePictureDirectory();
        const QString folder = m_folder->filePath(QStringLiteral("holiday"));
        const QString first = WritePicture(folder, QStringLiteral("beach.png"), 30, 20);
        const QString second = WritePicture(folder, QStringLiteral("dune.png"), 8, 6);
        // Two answers are queued, and each trigger consumes the next one in order.
        m_files.answers << first << second;
        Action(&window, "insertPictureAction")->trigger();
        Action(&window, "insertPictureAction")->trigger();

        QCOMPARE(m_files.asked.size(), 2);
        // Each recorded question is read as the title at index 0, the start directory at 1 and the
        // filter at 2.
        QCOMPARE(m_files.asked[0].value(0), QStringLiteral("Select Picture"));
        QVERIFY(m_files.asked[0].value(2).startsWith(QStringLiteral("Picture Files (*.bmp *.gif")));
        QCOMPARE(m_files.asked[0].value(1), home.isEmpty() ? QStringLiteral(".") : home);
        // The second dialog starts in the first picture's directory in canonical form; the
        // temporary folder's path may differ from it as text, so the expectation is canonicalised
        // too.
        const QString canonical = QDir(folder).canonicalPath();
        QCOMPARE(m_files.asked[1].value(1), canonical);
        // Added once, to the setting and to the search path.
        QCOMPARE(Count(Settings().getPictureDirectories(), canonical), 1);
        QCOMPARE(Count(QDir::searchPaths(QStringLiteral("pictures")), canonical), 1);

        // A cursor one character past the start reads the format of the character before it, which
        // is the first picture inserted.
        QTextCursor cursor(editor->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        const QTextImageFormat image = cursor.charFormat().toImageFormat();
        // The document stores the picture by "pictures:" plus its file name, resolved through the
        // search path, together with the picture's own size of 30 by 20.
        QCOMPARE(image.name(), QStringLiteral("pictures:beach.png"));
        QCOMPARE(image.width(), 30.0);
        QCOMPARE(image.height(), 20.0);

        // The last directory is gone: the next dialog falls back.
        QVERIFY(QDir(folder).removeRecursively());
        // An empty answer leaves the document unchanged, as anUnreadablePictureChangesNothing
        // shows. It is queued only so that the third dialog is answered and recorded.
        m_files.answers << QString();
        Action(&window, "insertPictureAction")->trigger();
        QCOMPARE(m_files.asked[2].value(1), home.isEmpty() ? QStringLiteral(".") : home);
    }

    // A picture put into a table cell is laid out at once as the document
    // read again lays it out: the cell grows round it.
    void aPictureInACellIsLaidOutAtOnce()
    {
        DocumentWindow window;
        DocumentEditor* editor = window.editor();
        // The window is shown and exposed so the layout runs against a real viewport width.
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTextTableFormat format;
        // Two fixed 40-pixel columns, narrower than the 120-pixel picture inserted below, so the
        // first cell has to grow around it.
        format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 40),
                                          QTextLength(QTextLength::FixedLength, 40)});
        QTextTable* table = editor->textCursor().insertTable(1, 2, format);
        // The caret goes into the first cell and "cell" is typed there, so the picture lands after
        // that text.
        editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        editor->textCursor().insertText(QStringLiteral("cell"));
        // Lets pending layout work finish before the picture goes in, so the measurement below
        // reflects the update the insertion itself causes.
        QCoreApplication::processEvents();
        // insertPicture is called directly rather than through the action, so the answer must be
        // queued before it.
        m_files.answers << WritePicture(m_folder->filePath(QStringLiteral("wide")), QStringLiteral("wide.png"), 120, 30);
        editor->insertPicture();
        QCoreApplication::processEvents();
        const QAbstractTextDocumentLayout* layout = editor->document()->documentLayout();
        const QRectF shown = layout->frameBoundingRect(table);
        const QRectF secondCell = layout->blockBoundingRect(table->cellAt(0, 1).firstCursorPosition().block());

        // A fresh document with the same default font and text width, loaded from the editor's
        // HTML, gives the layout a document read back would have. The table width and the second
        // cell's left edge must match it.
        QTextDocument again;
        again.setDefaultFont(editor->document()->defaultFont());
        again.setTextWidth(editor->document()->textWidth());
        again.setHtml(editor->toHtml());
        QTextCursor inAgain(&again);
        // The table follows the document's first block, so the next block is the first cell, and
        // currentTable finds the table from there.
        inAgain.movePosition(QTextCursor::NextBlock);
        QTextTable* tableAgain = inAgain.currentTable();
        QVERIFY(tableAgain != nullptr);
        const QRectF read = again.documentLayout()->frameBoundingRect(tableAgain);
        const QRectF secondCellAgain =
            again.documentLayout()->blockBoundingRect(tableAgain->cellAt(0, 1).firstCursorPosition().block());
        QCOMPARE(shown.width(), read.width());
        QCOMPARE(secondCell.left(), secondCellAgain.left());
    }

    void anUnreadablePictureChangesNothing()
    {
        DocumentWindow window;
        DocumentEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("text"));
        const QString folder = m_folder->filePath(QStringLiteral("broken"));
        QDir().mkpath(folder);
        // A file named like a picture but holding plain text.
        QFile fake(QDir(folder).filePath(QStringLiteral("fake.png")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("not a picture");
        fake.close();
        const QString before = editor->toHtml();
        // Three failing answers: a file that cannot be read as a picture, a path that does not
        // exist, and an empty answer. Each insertPicture call consumes one of them.
        for (const QString& answer : {fake.fileName(), m_folder->filePath(QStringLiteral("missing.png")), QString()}) {
            m_files.answers << answer;
            editor->insertPicture();
        }
        // The HTML is unchanged, and none of the three records its directory in the settings.
        QCOMPARE(editor->toHtml(), before);
        QVERIFY(Settings().getPictureDirectories().isEmpty());
    }

    void insertTableDialogKeepsTheWidthsEntered()
    {
        InsertTableDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Table"));
        // The dialog opens with a single width entry.
        QCOMPARE(dialog.getColumnsListWidget()->count(), 1);
        dialog.getColumnsSpinBox()->setValue(3);
        dialog.getColumnsListWidget()->item(0)->setText(QStringLiteral("150"));
        dialog.getColumnsListWidget()->item(2)->setText(QStringLiteral("300"));
        // Shrinking to 1 and growing back to 3 keeps the surviving first entry at 150 and
        // recreates entries 2 and 3 at 100, so the 300 typed earlier is lost.
        dialog.getColumnsSpinBox()->setValue(1);
        dialog.getColumnsSpinBox()->setValue(3);
        QStringList widths;
        for (int i = 0; i < dialog.getColumnsListWidget()->count(); ++i)
            widths << dialog.getColumnsListWidget()->item(i)->text();
        QCOMPARE(widths, QStringList({"150", "100", "100"}));
        // Recreated entries stay editable.
        QVERIFY(dialog.getColumnsListWidget()->item(1)->flags() & Qt::ItemIsEditable);
        QCOMPARE(dialog.getRowsSpinBox()->minimum(), 1);
        QCOMPARE(dialog.getCellPaddingSpinBox()->value(), 1);
        QCOMPARE(dialog.getCellSpacingSpinBox()->maximum(), 99);
    }

    void widthEditorsAreBounded()
    {
        ColumnWidthDelegate delegate;
        QWidget parent;
        // Even with a default style option and an invalid index, the delegate returns a spin box.
        // Its 20 to 1000 range is narrower than the 20 to 9999 of the Set Column Width dialog.
        auto* editor = qobject_cast<QSpinBox*>(delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->minimum(), 20);
        QCOMPARE(editor->maximum(), 1000);
    }

    void insertedTable_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void insertedTable()
    {
        QFETCH(bool, accept);
        DocumentWindow window;
        DocumentEditor* editor = window.editor();
        // The driver answers the next modal InsertTableDialog with the lambda, filling it in and
        // then accepting or rejecting it.
        ModalDriver driver;
        driver.answer<InsertTableDialog>([accept](InsertTableDialog* dialog) {
            // Entry 0 keeps its default of 100, while entries 1 and 2 become 150 and 200, which is
            // why the widths are checked below as 100 + 50 * i.
            dialog->getRowsSpinBox()->setValue(2);
            dialog->getColumnsSpinBox()->setValue(3);
            dialog->getColumnsListWidget()->item(1)->setText(QStringLiteral("150"));
            dialog->getColumnsListWidget()->item(2)->setText(QStringLiteral("200"));
            dialog->getAlignmentComboBox()->setCurrentIndex(2);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        Action(&window, "insertTableAction")->trigger();
        // Zero pending answers shows that the dialog opened in both rows, including the cancelled
        // one.
        QCOMPARE(driver.pending(), 0);
        QTextCursor cursor(editor->document());
        // One character in from the start lies inside the table if one was inserted; otherwise
        // currentTable returns null.
        cursor.movePosition(QTextCursor::NextCharacter);
        QTextTable* table = cursor.currentTable();
        if (!accept) {
            QVERIFY(table == nullptr);
            return;
        }
        QVERIFY(table != nullptr);
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 3);
        const QTextTableFormat format = table->format();
        const QVector<QTextLength> widths = format.columnWidthConstraints();
        QCOMPARE(widths.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(widths[i].type(), QTextLength::FixedLength);
            QCOMPARE(widths[i].rawValue(), 100.0 + 50 * i);
        }
        QCOMPARE(format.alignment(), Qt::Alignment(Qt::AlignHCenter));
        // Padding and spacing are left at the dialog's default of 1.
        QCOMPARE(format.cellPadding(), 1.0);
        QCOMPARE(format.cellSpacing(), 1.0);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                QCOMPARE(cell.topBorder(), 1.0);
                QCOMPARE(cell.bottomBorder(), 1.0);
                QCOMPARE(cell.leftBorder(), 1.0);
                QCOMPARE(cell.rightBorder(), 1.0);
            }
        }
        // What the user types next lands in the first cell.
        QTest::keyClicks(editor, QStringLiteral("typed"));
        // keyClicks goes through the editor's own key handling, so the insertion must have left
        // the editor's caret in cell (0, 0).
        QCOMPARE(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("typed"));
    }

    void setColumnWidth_data()
    {
        QTest::addColumn<bool>("constrained"); // the table has one width per column
        QTest::addColumn<bool>("accept");
        QTest::newRow("a table of Insert Table") << true << true;
        QTest::newRow("a table without widths") << false << true;
        QTest::newRow("cancelled") << true << false;
    }

    void setColumnWidth()
    {
        QFETCH(bool, constrained);
        QFETCH(bool, accept);
        DocumentWindow window;
        DocumentEditor* editor = window.editor();
        QTextTableFormat format;
        // The constrained table gets three fixed widths of 100; the other has no width constraints
        // at all.
        if (constrained)
            format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                              QTextLength(QTextLength::FixedLength, 100),
                                              QTextLength(QTextLength::FixedLength, 100)});
        QTextCursor cursor(editor->document());
        QTextTable* table = cursor.insertTable(2, 3, format);
        // The caret sits in row 1, column 2, so the width set applies to column index 2.
        editor->setTextCursor(table->cellAt(1, 2).firstCursorPosition());
        ModalDriver driver;
        int minimum = 0;
        int maximum = 0;
        QString title;
        // The answer records the dialog's bounds and title, enters 250 and then accepts or
        // cancels.
        driver.answer<QInputDialog>([&](QInputDialog* dialog) {
            minimum = dialog->intMinimum();
            maximum = dialog->intMaximum();
            title = dialog->windowTitle();
            dialog->setIntValue(250);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        Action(&window, "setColumnWidthAction")->trigger();
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(title, QStringLiteral("Set Column Width"));
        QCOMPARE(minimum, 20);
        QCOMPARE(maximum, 9999);
        const QVector<QTextLength> widths = table->format().columnWidthConstraints();
        // Cancelling leaves the third width at 100.
        if (!accept) {
            QCOMPARE(widths.size(), 3);
            QCOMPARE(widths[2].rawValue(), 100.0);
            return;
        }
        QCOMPARE(widths.size(), 3);
        QCOMPARE(widths[2].type(), QTextLength::FixedLength);
        QCOMPARE(widths[2].rawValue(), 250.0);
        // A table without widths gets one entry per column: the chosen column becomes fixed at 250
        // and the others are VariableLength. A constrained table keeps its other columns fixed.
        QCOMPARE(widths[0].type(), constrained ? QTextLength::FixedLength : QTextLength::VariableLength);
    }

    void setColumnWidthOutsideATableAsksNothing()
    {
        DocumentWindow window;
        window.editor()->setPlainText(QStringLiteral("text"));
        // The driver has no answers queued, so any dialog that opened would be listed in
        // unexpected().
        ModalDriver driver;
        window.editor()->setColumnWidth();
        QVERIFY(driver.unexpected().isEmpty());
    }

    void bothInstancesConnectTheActionsAlike_data()
    {
        QTest::addColumn<bool>("message");
        QTest::newRow("document editor") << false;
        QTest::newRow("message editor") << true;
    }

    void bothInstancesConnectTheActionsAlike()
    {
        QFETCH(bool, message);
        // The window is owned through the common view base and the editor is used through
        // TextEditor. Both are taken from the concrete instance so that one body of checks covers
        // both instances.
        std::unique_ptr<AbstractTextEditorView> window;
        TextEditor* editor = nullptr;
        if (message) {
            auto* made = new MessageWindow;
            editor = made->editor();
            window.reset(made);
        } else {
            auto* made = new DocumentWindow;
            editor = made->editor();
            window.reset(made);
        }
        // The editor belongs to the window through setCentralWidget.
        QCOMPARE(editor->parent(), window.get());
        QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(editor->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::lightGray));
        editor->setPlainText(QStringLiteral("word"));

        Action(window.get(), "alignJustifyAction")->trigger();
        QCOMPARE(editor->alignment(), Qt::Alignment(Qt::AlignJustify));
        // The size box is found by object name. The probe at position 2 reads the format of the
        // second letter of "word".
        window->findChild<QComboBox*>(QStringLiteral("FontSize"))->setCurrentText(QStringLiteral("18"));
        QTextCursor probe(editor->document());
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().fontPointSize(), 18.0);
        Action(window.get(), "boldAction")->trigger();
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        Action(window.get(), "textListDecimalAction")->trigger();
        QVERIFY(editor->textCursor().currentList() != nullptr);

        // The dialogs open on the editor.
        ModalDriver driver;
        // Three identical answers, one for each dialog. Each records the dialog's class name and
        // rejects it, and the driver uses them in the order the dialogs open.
        QStringList opened;
        driver.answer([&opened](QWidget* modal) {
            opened << QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        driver.answer([&opened](QWidget* modal) {
            opened << QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        driver.answer([&opened](QWidget* modal) {
            opened << QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        Action(window.get(), "findAction")->trigger();
        Action(window.get(), "replaceAction")->trigger();
        Action(window.get(), "checkSpellingAction")->trigger();
        // The order of the class names follows the order of the triggers.
        QCOMPARE(opened, QStringList({"FindDialog", "ReplaceDialog", "SpellCheckerDialog"}));

        // The icon tool bar reaches the editor; a new window shows the
        // library's first icon once the tool bar shows.
        window->show();
        // The icon tool button's default action is the library's first icon, named "3d rotation".
        auto* selection = window->findChild<QToolButton*>(QStringLiteral("IconSelection"));
        QVERIFY(selection->defaultAction() != nullptr);
        QCOMPARE(selection->defaultAction()->text(), QStringLiteral("3d rotation"));
        const int before = editor->document()->characterCount();
        selection->click();
        // Clicking it inserts a single character, the image, whose HTML refers to that icon's SVG
        // file.
        QCOMPARE(editor->document()->characterCount(), before + 1);
        QVERIFY(editor->toHtml().contains(QStringLiteral("ic_3d_rotation_24px.svg")));
    }

private:
    // Holds the queued answers and records every question the file dialog asks.
    testing_support::ScriptedFileChooser m_files;
    // Optional so the override can be installed in initTestCase and removed in cleanupTestCase
    // instead of living as long as the object.
    std::optional<testing_support::ScopedOverride<FileChooser>> m_fileOverride;
    // Recreated by init and destroyed by cleanup for each test.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TextEditorTest)
#include "texteditor_test.moc"
