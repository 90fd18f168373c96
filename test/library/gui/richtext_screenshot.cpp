// Takes a picture of the tests' editor window as a user sees it on a real
// display: its menus, the standard and the formatting tool bars, and some
// formatted text. With --verify it checks a picture instead of taking one.
//
//   richtext_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   richtext_screenshot --verify <file.png>
#include <cstdio>
#include <set>

#include <QApplication>
#include <QColor>
#include <QComboBox>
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

#include "temporarysettings.h"
#include "testeditorview.h"

namespace {

const char* const TEXT =
    "<h2>Quarterly budget</h2>"
    "<p>The <b>travel</b> line is <i>under review</i>; the <u>equipment</u> line is "
    "<span style='color:#8b0000'>over by 4 %</span>.</p>"
    "<p align='center'>Figures are in thousands.</p>"
    "<ol><li>Travel</li><li>Equipment</li><li>Training</li></ol>";

// Written, not blank, and with the dark red of the text in it.
int Verify(const QString& fileName)
{
    QImage image;
    if (!image.load(fileName)) {
        std::fprintf(stderr, "no picture in %s\n", qPrintable(fileName));
        return 1;
    }
    std::set<QRgb> colours;
    bool darkRed = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            colours.insert(colour.rgb());
            darkRed = darkRed || (colour.red() > 110 && colour.green() < 40 && colour.blue() < 40);
        }
    }
    std::printf("%s: %dx%d, %zu colours, dark red %s\n", qPrintable(fileName), image.width(),
                image.height(), colours.size(), darkRed ? "yes" : "no");
    return image.width() >= 800 && image.height() >= 600 && colours.size() >= 16 && darkRed ? 0 : 1;
}

// The widget lies wholly inside the window and is shown.
bool Placed(const QWidget* window, const QWidget* widget, const char* what)
{
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if (widget->isVisible() && window->rect().contains(area) && !area.isEmpty())
        return true;
    std::fprintf(stderr, "%s is not where the picture shows it\n", what);
    return false;
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    kvis::data::Document document;
    document.set_document_name("Quarterly budget");
    TestEditorView window(document);
    // The document editor shows no icon tool bar until its options ask.
    window.findChild<QToolBar*>(QStringLiteral("IconToolBar"))->hide();
    window.editor()->setHtml(QString::fromLatin1(TEXT));
    QTextCursor cursor(window.editor()->document());
    cursor.setPosition(25);
    window.editor()->setTextCursor(cursor);
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    QCoreApplication::processEvents();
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
    const QPixmap picture = window.grab();
    return picture.save(fileName, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--verify")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return Verify(QString::fromLocal8Bit(argv[2]));
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png> | --verify <file.png>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    return TakeScreenshot(QString::fromLocal8Bit(argv[1]));
}
