// Giving an SVG document a nominal size: only the root element's start tag
// changes, the drawing keeps its proportions, and documents without a usable
// root are refused.
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "svgresizer.h"

namespace {

// ResizeSvg reports success through its return value and hands back the result and the error text
// through pointers. On failure the test is marked failed with that text and whatever is in resized
// is returned.
QByteArray Resize(const QByteArray& svg, const QSize& size)
{
    QByteArray resized;
    QString error;
    EXPECT_TRUE(render::ResizeSvg(svg, size, &resized, &error)) << qPrintable(error);
    return resized;
}

// Every test appends BODY after the root tag and expects it back byte for byte.
const QByteArray BODY = "\n  <rect x=\"1\" y=\"1\" width=\"20\" height=\"20\" fill=\"#232629\"/>\n</svg>\n";

TEST(SvgResizer, SetsTheSizeAndKeepsEverythingAfterTheRootTag)
{
    // The prolog holds a comment containing "<", and the root has an entity and a single-quoted
    // value with ">". Finding the end of the root start tag must not be fooled by either.
    const QByteArray svg = "<?xml version=\"1.0\"?>\n<!-- a <comment> -->\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "id=\"a&amp;b\" data-note='x > y' viewBox=\"0 0 22 22\" width=\"22\" height=\"22\">"
                           + BODY;
    const QByteArray resized = Resize(svg, QSize(48, 48));
    EXPECT_TRUE(resized.startsWith("<?xml version=\"1.0\"?>\n<!-- a <comment> -->\n<svg "));
    EXPECT_TRUE(resized.endsWith(BODY));
    // The new width and height are written ahead of the view box, and the old pair is removed, as
    // the check at 576 shows.
    EXPECT_TRUE(resized.contains("width=\"48\" height=\"48\" viewBox=\"0 0 22 22\""));
    EXPECT_TRUE(resized.contains("xmlns:xlink=\"http://www.w3.org/1999/xlink\""));
    EXPECT_TRUE(resized.contains("id=\"a&amp;b\""));
    // A single-quoted value comes out double-quoted, with its ">" kept as it was.
    EXPECT_TRUE(resized.contains("data-note=\"x > y\""));
    EXPECT_FALSE(resized.contains("\"22\" height"));

    QSvgRenderer picture(resized);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.defaultSize(), QSize(48, 48));
    // 48x48 has the same proportions as 22x22, so the view box stays unchanged.
    EXPECT_EQ(picture.viewBoxF(), QRectF(0, 0, 22, 22));
}

// A wider nominal size widens the view box about its centre, so the drawing
// is not stretched.
TEST(SvgResizer, WidensTheViewBoxForAWiderSize)
{
    // A 24 by 24 view box resized to 26 by 24 grows by 2 in width about centre x 12. It becomes -1
    // 0 26 24, so the picture is not stretched.
    const QByteArray resized = Resize("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">" + BODY,
                                      QSize(26, 24));
    QSvgRenderer picture(resized);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.defaultSize(), QSize(26, 24));
    EXPECT_DOUBLE_EQ(picture.viewBoxF().width(), 26.0);
    EXPECT_DOUBLE_EQ(picture.viewBoxF().height(), 24.0);
    EXPECT_DOUBLE_EQ(picture.viewBoxF().center().x(), 12.0);
}

// Without a view box the old width and height give one.
TEST(SvgResizer, TakesTheViewBoxFromTheOldSize)
{
    // width "16px" is accepted with its px unit. The old 16 by 16 gives the view box 0 0 16 16,
    // which 18 by 18 keeps.
    const QByteArray resized =
        Resize("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16px\" height=\"16\">" + BODY, QSize(18, 18));
    QSvgRenderer picture(resized);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.defaultSize(), QSize(18, 18));
    EXPECT_EQ(picture.viewBoxF(), QRectF(0, 0, 16, 16));
}

TEST(SvgResizer, RefusesDocumentsWithoutAUsableRoot)
{
    const struct
    {
        QByteArray svg;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"<html><body/></html>", "not SVG"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\">" + BODY, "neither view box nor size"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 0 22\">" + BODY, "empty view box"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22\">" + BODY, "short view box"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50%\" height=\"22\">" + BODY, "relative width"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\"", "unfinished tag"},
    };
    // Every bad document must be refused and must also explain why in error.
    for (const auto& bad : cases) {
        QByteArray resized;
        QString error;
        EXPECT_FALSE(render::ResizeSvg(bad.svg, QSize(24, 24), &resized, &error)) << bad.why;
        EXPECT_FALSE(error.isEmpty()) << bad.why;
    }
    QByteArray resized;
    QString error;
    // A zero side in the requested size is refused even for a well-formed root.
    EXPECT_FALSE(render::ResizeSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\"/>", QSize(0, 24),
                                   &resized, &error));
}

} // namespace
