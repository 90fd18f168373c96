// Takes a picture of an editor window as a user sees it on a real display.
// The tests' editor window: its menus, the standard and the formatting tool
// bars and some formatted text. The document editor (the editor template over
// DocumentEditor): the standard, formatting and icon tool bars, a table, a
// picture and a library icon in the text. The picture check checks it.
//
//   richtext_screenshot <file.png>             (under an X server, e.g. xvfb-run)
// Built twice: documenteditor_screenshot takes the document editor's picture.
#include <cstdio>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <QTextTable>
#include <QToolButton>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QString>
#include <QStyleFactory>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QTranslator>

#include "picturecheck.h"
#include "screenshotmain.h"
#include "temporarysettings.h"
#include "testdocumenteditorview.h"
#include "testeditorview.h"
#include "textdocument.h"

namespace {

#ifdef QUILLON_DOCUMENT_EDITOR_SCREENSHOT
constexpr bool DOCUMENT_EDITOR = true;
#else
constexpr bool DOCUMENT_EDITOR = false;
#endif

const char* const TEXT =
    "<h2>Quarterly budget</h2>"
    "<p>The <b>travel</b> line is <i>under review</i>; the <u>equipment</u> line is "
    "<span style='color:#8b0000'>over by 4 %</span>.</p>"
    "<p align='center'>Figures are in thousands.</p>"
    "<ol><li>Travel</li><li>Equipment</li><li>Training</li></ol>";

// The widget lies wholly inside the window and is shown.
bool Placed(const QWidget* window, const QWidget* widget, const char* what)
{
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if (widget->isVisible() && window->rect().contains(area) && !area.isEmpty())
        return true;
    std::fprintf(stderr, "%s is not where the picture shows it\n", what);
    return false;
}

bool Shown(QMainWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not show\n");
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// The document editor with a table, a picture and a library icon.
int TakeDocumentScreenshot(const QString& fileName)
{
    QTemporaryDir pictures;
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(QColor(0x2e, 0x86, 0xc1));
    for (int y = 50; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            photo.setPixelColor(x, y, QColor(0x1e, 0x84, 0x49));
    photo.save(QDir(pictures.path()).filePath(QStringLiteral("harbour.png")));
    QDir::setSearchPaths(QStringLiteral("pictures"), {pictures.path()});

    TestDocumentEditorView window;
    DocumentEditor* editor = window.editor();
    // The document in the system's standard font, as the editor windows give it.
    editor->setDocument(new TextDocument(editor));
    editor->setHtml(QString::fromLatin1(TEXT));
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    // A paragraph of its own, not a fourth item of the list.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("The harbour office: "));
    QTextImageFormat image;
    image.setName(QStringLiteral("pictures:harbour.png"));
    image.setWidth(120);
    image.setHeight(80);
    cursor.insertImage(image);
    editor->setTextCursor(cursor);
    // The first icon of the library, as a click on the icon button puts it;
    // the button has its icons once its tool bar shows.
    window.show();
    window.findChild<QToolButton*>(QStringLiteral("IconSelection"))->click();
    QTextTableFormat tableFormat;
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 140),
                                           QTextLength(QTextLength::FixedLength, 100)});
    tableFormat.setCellPadding(2);
    // At the caret behind the icon, as Insert Table puts it.
    cursor = editor->textCursor();
    QTextTable* table = cursor.insertTable(2, 2, tableFormat);
    const char* const cells[] = {"Line", "Amount", "Travel", "12.5"};
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QLatin1String(cells[i]));
    editor->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    window.resize(1100, 760);
    if (!Shown(window))
        return 1;
    const bool placed = Placed(&window, window.findChild<QToolBar*>(QStringLiteral("IconToolBar")), "the icon tool bar")
        && Placed(&window, window.findChild<QComboBox*>(QStringLiteral("IconGroup")), "the icon group box")
        && Placed(&window, window.findChild<QToolButton*>(QStringLiteral("IconMemory1")), "the first memory button")
        && Placed(&window, window.findChild<QToolBar*>(QStringLiteral("FormattingToolBar")), "the formatting tool bar")
        && Placed(&window, editor, "the editor");
    if (!placed)
        return 1;
    return testing_support::CheckWindowPicture(&window, fileName);
}

int TakeScreenshot(const QString& fileName, bool document)
{
    testing_support::TemporarySettings settings;
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    if (document)
        return TakeDocumentScreenshot(fileName);
    kvis::data::Document record;
    record.set_document_name("Quarterly budget");
    TestEditorView window(record);
    // The document editor shows no icon tool bar until its options ask.
    window.findChild<QToolBar*>(QStringLiteral("IconToolBar"))->hide();
    window.editor()->setHtml(QString::fromLatin1(TEXT));
    QTextCursor cursor(window.editor()->document());
    cursor.setPosition(25);
    window.editor()->setTextCursor(cursor);
    window.resize(1000, 700);
    if (!Shown(window))
        return 1;
    const bool placed = Placed(&window, window.menuBar(), "the menu bar")
        && Placed(&window, window.findChild<QToolBar*>(QStringLiteral("StandardToolBar")), "the standard tool bar")
        && Placed(&window, window.findChild<QToolBar*>(QStringLiteral("FormattingToolBar")),
                  "the formatting tool bar")
        && Placed(&window, window.findChild<QFontComboBox*>(QStringLiteral("FontName")), "the font box")
        && Placed(&window, window.findChild<QComboBox*>(QStringLiteral("FontColor")), "the colour box")
        && Placed(&window, window.editor(), "the editor");
    if (!placed)
        return 1;
    if (window.findChild<QFontComboBox*>(QStringLiteral("FontName"))->currentFont().family()
        != QStringLiteral("DejaVu Sans")) {
        std::fprintf(stderr, "the font box does not show the text's font\n");
        return 1;
    }
    return testing_support::CheckWindowPicture(&window, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(
        argc, argv, [](const QString& fileName) { return TakeScreenshot(fileName, DOCUMENT_EDITOR); });
}
