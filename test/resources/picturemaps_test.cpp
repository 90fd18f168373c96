// The readers of the two picture maps: what a well-formed line yields and
// which mistakes stop the build with the line that holds them.
#include <QColor>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include "iconlibrarymap.h"
#include "resourcemap.h"

namespace {

// The input mixes a comment line, a blank line, a trailing comment, options and a drawing
// (@login). A plain entry's size comes from the WxH folder in its path.
TEST(ResourceMap, ReadsPathsSizesTintsAndBadges)
{
    ResourceMap map;
    // On failure the map's error text is streamed into the assertion message.
    ASSERT_TRUE(map.parse(QStringLiteral(
        "# icons\n"
        "\n"
        "icons/32x32/a.png   breeze/actions/22/a.svg   # the plain one\n"
        "icons/32x32/blue/a.png breeze/actions/22/a.svg tint=#2980b9 tint-width=0.4\n"
        "icons/256x256/b.png breeze/places/96/b.svg badge=breeze/emblems/22/c.svg badge=Adwaita/d.svg@tl\n"
        "images/login.jpg @login size=360x110\n")))
        << qPrintable(map.error());
    // The comment and blank lines yield no entries, so five lines give four.
    ASSERT_EQ(map.entries().size(), 4);

    const ResourceMap::Entry& plain = map.entries().at(0);
    EXPECT_EQ(plain.path, QStringLiteral("icons/32x32/a.png"));
    EXPECT_EQ(plain.source, QStringLiteral("breeze/actions/22/a.svg"));
    EXPECT_EQ(plain.size, QSize(32, 32));
    EXPECT_FALSE(plain.tint.isValid());
    EXPECT_TRUE(plain.badges.isEmpty());
    EXPECT_EQ(plain.line, 3);

    const ResourceMap::Entry& tinted = map.entries().at(1);
    // "#2980b9" is read as its three hex pairs: red 0x29, green 0x80, blue 0xb9.
    EXPECT_EQ(tinted.tint, QColor(0x29, 0x80, 0xb9));
    EXPECT_DOUBLE_EQ(tinted.tintWidth, 0.4);

    const ResourceMap::Entry& badged = map.entries().at(2);
    EXPECT_EQ(badged.size, QSize(256, 256));
    ASSERT_EQ(badged.badges.size(), 2);
    EXPECT_EQ(badged.badges.at(0).source, QStringLiteral("breeze/emblems/22/c.svg"));
    // A badge with no @corner suffix goes to the bottom-right corner; "@tl" selects the top-left
    // one.
    EXPECT_EQ(badged.badges.at(0).corner, Qt::BottomRightCorner);
    EXPECT_EQ(badged.badges.at(1).source, QStringLiteral("Adwaita/d.svg"));
    EXPECT_EQ(badged.badges.at(1).corner, Qt::TopLeftCorner);

    // A drawing path such as images/login.jpg has no WxH folder, so its size comes only from
    // size=360x110.
    EXPECT_EQ(map.entries().at(3).size, QSize(360, 110));
    // Each theme SVG appears once, in order of first use, with badge sources included. a.svg is
    // used by two entries but is listed once, and the drawing adds nothing.
    EXPECT_EQ(map.themeFiles(), (QStringList{QStringLiteral("breeze/actions/22/a.svg"),
                                             QStringLiteral("breeze/places/96/b.svg"),
                                             QStringLiteral("breeze/emblems/22/c.svg"),
                                             QStringLiteral("Adwaita/d.svg")}));
}

TEST(ResourceMap, RejectsMalformedLinesNamingTheLine)
{
    const struct
    {
        const char* line;
        const char* why;
    } cases[] = {
        {"icons/32x32/a.png", "no source"},
        {"icons/a.png breeze/a.svg", "no size"},
        {"icons/32x32/a.png breeze/a.png", "source is not SVG"},
        {"icons/32x32/a.png /usr/share/icons/breeze/a.svg", "absolute source"},
        {"icons/32x32/a.png breeze/../../etc/a.svg", "source leaves the themes folder"},
        {"../icons/32x32/a.png breeze/a.svg", "path leaves the tree"},
        {"icons/32x32/a.png @unknown", "unknown drawing"},
        {"icons/32x32/a.png breeze/a.svg tint=red", "tint is not #rrggbb"},
        {"icons/32x32/a.png breeze/a.svg tint=#12345z", "tint is not a colour"},
        {"icons/32x32/a.png breeze/a.svg tint-width=0", "tint width out of range"},
        {"icons/32x32/a.png breeze/a.svg tint-width=1.5", "tint width out of range"},
        {"icons/32x32/a.png breeze/a.svg badge=breeze/b.svg@middle", "unknown corner"},
        {"icons/32x32/a.png breeze/a.svg badge=@login", "drawing as a badge"},
        {"icons/32x32/a.png breeze/a.svg size=0x32", "empty size"},
        {"icons/32x32/a.png breeze/a.svg size=100000x32", "unbounded size"},
        {"icons/32x32/a.png breeze/a.svg colour=#ffffff", "unknown option"},
    };
    for (const auto& bad : cases) {
        ResourceMap map;
        // The bad line has no trailing newline, so a last line without one must still be read.
        EXPECT_FALSE(map.parse(QStringLiteral("icons/32x32/ok.png breeze/ok.svg\n") + QLatin1String(bad.line)))
            << bad.why;
        EXPECT_TRUE(map.error().startsWith(QStringLiteral("line 2:"))) << bad.why << ": " << qPrintable(map.error());
        // A failed parse keeps no entries, not even those from the valid line before the fault.
        EXPECT_TRUE(map.entries().isEmpty()) << bad.why;
    }

    // The same output path mapped twice is refused even when the two sources differ.
    ResourceMap twice;
    EXPECT_FALSE(twice.parse(QStringLiteral("icons/32x32/a.png breeze/a.svg\nicons/32x32/a.png breeze/b.svg\n")));
}

// A group line declares its size folders. An icon line with no sizes expands into every size of
// its group. A size list limits it, and "24px:26x24px" gives the file in folder 24px the label and
// size 26x24.
TEST(IconLibraryMap, ExpandsIconsIntoTheirGroupsSizes)
{
    IconLibraryMap map;
    ASSERT_TRUE(map.parse(QStringLiteral(
        "group action 18px 24px 48px\n"
        "group device 24px 48px   # two sizes\n"
        "icon action 3d_rotation breeze/actions/22/transform-rotate.svg\n"
        "icon device signal_wifi_statusbar_null breeze/status/22/w.svg 24px:26x24px\n"
        "icon device storage breeze/devices/22/drive-harddisk.svg 48px\n")))
        << qPrintable(map.error());
    // Groups come back in the order they were declared.
    EXPECT_EQ(map.groups(), (QStringList{QStringLiteral("action"), QStringLiteral("device")}));
    EXPECT_EQ(map.sizes(QStringLiteral("device")), (QStringList{QStringLiteral("24px"), QStringLiteral("48px")}));

    QStringList paths;
    // Files follow the order of the icon lines, and within one icon the order of its group's
    // sizes. Each path is
    // content/icons/default/<group>/svg/production/<folder>/ic_<name>_<label>.svg.
    for (const IconLibraryMap::File& file : map.files())
        paths.append(file.path());
    EXPECT_EQ(paths,
              (QStringList{
                  QStringLiteral("content/icons/default/action/svg/production/18px/ic_3d_rotation_18px.svg"),
                  QStringLiteral("content/icons/default/action/svg/production/24px/ic_3d_rotation_24px.svg"),
                  QStringLiteral("content/icons/default/action/svg/production/48px/ic_3d_rotation_48px.svg"),
                  QStringLiteral("content/icons/default/device/svg/production/24px/ic_signal_wifi_statusbar_null_26x24px.svg"),
                  QStringLiteral("content/icons/default/device/svg/production/48px/ic_storage_48px.svg"),
              }));
    // "18px" yields 18x18, and the label "26x24px" yields 26x24 for a file stored in the 24px
    // folder.
    EXPECT_EQ(map.files().at(3).size, QSize(26, 24));
    EXPECT_EQ(map.files().at(0).size, QSize(18, 18));
}

// Each case is a whole map text, so the faulty line's number varies and only the "line " prefix is
// checked. "Offered size left empty" shows that every size a group declares must be filled by some
// icon.
TEST(IconLibraryMap, RejectsWhatWouldBreakTheLibrarysLayout)
{
    const struct
    {
        const char* text;
        const char* why;
    } cases[] = {
        {"icon action a breeze/a.svg\n", "group not declared"},
        {"group action 24px\nicon action Folder_Open breeze/a.svg\n", "name not lower case"},
        {"group action 24px\nicon action folder__open breeze/a.svg\n", "empty word"},
        {"group action 24px\nicon action a breeze/a.svg 36px\n", "size the group does not offer"},
        {"group action 24px\nicon action a breeze/a.svg 24px:wide\n", "bad size label"},
        {"group action 24px\nicon action a breeze/a.png\n", "source is not SVG"},
        {"group action 24px\nicon action a breeze/a.svg\nicon action a breeze/b.svg\n", "same file twice"},
        {"group action 24px 48px\nicon action a breeze/a.svg 24px\n", "offered size left empty"},
        {"group action 24px\ngroup action 48px\nicon action a breeze/a.svg\n", "group declared twice"},
        {"group Action 24px\nicon Action a breeze/a.svg\n", "group folder not lower case"},
        {"group action 24\nicon action a breeze/a.svg\n", "size folder without px"},
        {"group action 24px\nicons action a breeze/a.svg\n", "unknown kind of line"},
    };
    for (const auto& bad : cases) {
        IconLibraryMap map;
        EXPECT_FALSE(map.parse(QLatin1String(bad.text))) << bad.why;
        EXPECT_TRUE(map.error().startsWith(QStringLiteral("line "))) << bad.why;
        // A failed parse leaves no files behind.
        EXPECT_TRUE(map.files().isEmpty()) << bad.why;
    }
}

} // namespace
