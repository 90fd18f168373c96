// The editors' icon library as the icon tool bar reads it: sixteen group
// folders, each with exactly the sizes it offers, file names that the menu
// turns into texts, and SVG pictures of their nominal size.
#include <QDir>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "iconlibrarymap.h"

namespace {

const QString LIBRARY = QStringLiteral(":/content/icons/default/");

QString SizeFolderPath(const QString& group, const QString& size)
{
    return LIBRARY + group + QStringLiteral("/svg/production/") + size + QLatin1Char('/');
}

// The groups in the order of their values, with the sizes each offers.
const struct
{
    const char* folder;
    QStringList sizes;
} GROUPS[] = {
    {"action", {"18px", "24px", "48px"}},       {"alert", {"18px", "24px", "36px", "48px"}},
    {"audiovisual", {"18px", "24px", "48px"}},  {"communication", {"24px", "48px"}},
    {"content", {"24px", "48px"}},              {"device", {"18px", "24px", "48px"}},
    {"editor", {"18px", "24px", "48px"}},       {"file", {"18px", "24px", "48px"}},
    {"hardware", {"24px", "48px"}},             {"image", {"24px", "48px"}},
    {"maps", {"24px", "48px"}},                 {"navigation", {"18px", "24px", "36px", "48px"}},
    {"notification", {"18px", "24px", "48px"}}, {"places", {"24px", "48px"}},
    {"social", {"18px", "24px", "48px"}},       {"toggle", {"24px", "48px"}},
};

TEST(IconLibrary, GroupsOfferExactlyTheirSizesAndEachHoldsIcons)
{
    QStringList expectedGroups;
    for (const auto& group : GROUPS)
        expectedGroups.append(QLatin1String(group.folder));
    QStringList groups = QDir(LIBRARY).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList sortedExpected = expectedGroups;
    sortedExpected.sort();
    groups.sort();
    EXPECT_EQ(groups, sortedExpected);

    for (const auto& group : GROUPS) {
        const QString production = LIBRARY + QLatin1String(group.folder) + QStringLiteral("/svg/production");
        QStringList sizes = QDir(production).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        sizes.sort();
        EXPECT_EQ(sizes, group.sizes) << group.folder;
        for (const QString& size : group.sizes) {
            EXPECT_FALSE(QDir(SizeFolderPath(QLatin1String(group.folder), size)).isEmpty())
                << group.folder << " offers " << qPrintable(size) << " but holds no icon there";
        }
    }
}

// "ic_", lower-case words joined by "_", "_", the size and ".svg"; every file
// is an SVG picture whose nominal size is the one its name gives.
TEST(IconLibrary, EveryFileFollowsTheNamingRuleAndHasItsSize)
{
    QStringList faults;
    for (const auto& group : GROUPS) {
        for (const QString& size : group.sizes) {
            const QString folder = SizeFolderPath(QLatin1String(group.folder), size);
            const QRegularExpression rule(QStringLiteral("^ic_[a-z0-9]+(?:_[a-z0-9]+)*_(?:(\\d+)x)?(%1)px\\.svg$")
                                              .arg(size.chopped(2)));
            for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
                const QRegularExpressionMatch match = rule.match(name);
                if (!match.hasMatch()) {
                    faults.append(folder + name + QStringLiteral(" breaks the naming rule"));
                    continue;
                }
                const int height = match.captured(2).toInt();
                const QSize nominal(match.captured(1).isEmpty() ? height : match.captured(1).toInt(), height);
                QSvgRenderer picture(folder + name);
                if (!picture.isValid())
                    faults.append(folder + name + QStringLiteral(" is not a valid SVG picture"));
                else if (picture.defaultSize() != nominal)
                    faults.append(folder + name + QStringLiteral(" has the wrong size"));
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

// The cases the tool bar's behaviour is described with hold of the shipped set.
TEST(IconLibrary, ShippedSetHoldsTheToolBarsReferenceIcons)
{
    // The default listing: every entry, sorted by name without regard to case.
    const QStringList action = QDir(SizeFolderPath(QStringLiteral("action"), QStringLiteral("24px"))).entryList();
    ASSERT_FALSE(action.isEmpty());
    EXPECT_EQ(action.first(), QStringLiteral("ic_3d_rotation_24px.svg"));

    EXPECT_EQ(QDir(SizeFolderPath(QStringLiteral("alert"), QStringLiteral("36px"))).entryList().size(), 2);

    const QStringList device = QDir(SizeFolderPath(QStringLiteral("device"), QStringLiteral("24px"))).entryList();
    EXPECT_EQ(device.filter(QRegularExpression(QStringLiteral("_26x24px\\.svg$"))),
              QStringList{QStringLiteral("ic_signal_wifi_statusbar_null_26x24px.svg")});

    bool folderOpen = false;
    for (const auto& group : GROUPS) {
        folderOpen = folderOpen
                     || QDir(SizeFolderPath(QLatin1String(group.folder), QStringLiteral("24px")))
                            .exists(QStringLiteral("ic_folder_open_24px.svg"));
    }
    EXPECT_TRUE(folderOpen);
}

// The map and the built-in tree agree both ways.
TEST(IconLibrary, BuiltInFilesAreExactlyThoseOfTheMap)
{
    IconLibraryMap map;
    ASSERT_TRUE(map.load(QStringLiteral(QUILLON_SOURCE_DIR "/resources/iconlibrary.map"))) << qPrintable(map.error());
    QStringList mapped;
    for (const IconLibraryMap::File& file : map.files())
        mapped.append(QStringLiteral(":/") + file.path());
    mapped.sort();

    QStringList built;
    for (const auto& group : GROUPS) {
        for (const QString& size : group.sizes) {
            const QString folder = SizeFolderPath(QLatin1String(group.folder), size);
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                built.append(folder + name);
        }
    }
    built.sort();
    EXPECT_EQ(built, mapped);
}

} // namespace
