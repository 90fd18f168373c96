// The drawing tool run as the build runs it, on a small theme of the test's
// own: tints and badges land where the map says, library copies get their
// size, and a theme file the map names but the machine lacks fails the run.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A black square filling its 22 by 22 view box, and a white dot.
const QByteArray SQUARE = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\">"
                          "<rect width=\"22\" height=\"22\" fill=\"#000000\"/></svg>\n";
// The circle touches all four edges of its 16 by 16 view box, so the corners of the badge's box
// stay transparent.
const QByteArray DOT = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
                       "<circle cx=\"8\" cy=\"8\" r=\"8\" fill=\"#ffffff\"/></svg>\n";

// Each test gets a fresh temporary folder holding a theme named "test" and a library map. The tool
// is pointed at <folder>/themes, so map sources are written as "test/...".
class RenderResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("themes/test")));
        write(QStringLiteral("themes/test/square.svg"), SQUARE);
        write(QStringLiteral("themes/test/dot.svg"), DOT);
        // square expands into both 18px and 24px; wide names only 24px, with the label 26x24px,
        // and 18px is already filled by square.
        write(QStringLiteral("library.map"), "group action 18px 24px\n"
                                             "icon action square test/square.svg\n"
                                             "icon action wide test/square.svg 24px:26x24px\n");
    }

    void write(const QString& name, const QByteArray& content)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QString path(const QString& name) const { return m_folder.path() + QLatin1Char('/') + name; }

    // Runs the tool on `map` and the test's library map; its exit code.
    int run(const QByteArray& map)
    {
        // icons.map is rewritten on each call, so a test may run the tool several times on the
        // same folder and output tree.
        write(QStringLiteral("icons.map"), map);
        QProcess tool;
        // QUILLON_RENDER_TOOL is a macro holding the tool's path, supplied at compile time.
        tool.setProgram(QStringLiteral(QUILLON_RENDER_TOOL));
        tool.setArguments({QStringLiteral("--themes"), path(QStringLiteral("themes")), QStringLiteral("--map"),
                           path(QStringLiteral("icons.map")), QStringLiteral("--library"),
                           path(QStringLiteral("library.map")), QStringLiteral("--output"), path(QStringLiteral("tree"))});
        tool.start();
        // The tool gets up to 60 seconds; a timeout is recorded as a failure and the test goes on.
        EXPECT_TRUE(tool.waitForFinished(60000));
        m_errors = QString::fromLocal8Bit(tool.readAllStandardError());
        // A crash returns -1, so checks against an exit code of 0 fail for it too.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QTemporaryDir m_folder;
    QString m_errors;
};

// With tint-width=0.5 on a 32-pixel icon, column 4 turns red while column 27 stays black. The tint
// covers only a share of the width starting from the left.
TEST_F(RenderResources, TintCoversOnlyItsShareAndBadgesTheirCorner)
{
    ASSERT_EQ(run("icons/32x32/plain.png test/square.svg\n"
                  "icons/32x32/tinted.png test/square.svg tint=#ff0000 tint-width=0.5\n"
                  "icons/32x32/badged.png test/square.svg badge=test/dot.svg@tl\n"
                  "icons/256x256/big.png test/square.svg\n"),
              0)
        << qPrintable(m_errors);

    const QImage plain(path(QStringLiteral("tree/icons/32x32/plain.png")));
    ASSERT_EQ(plain.size(), QSize(32, 32));
    EXPECT_EQ(plain.pixelColor(16, 16), QColor(Qt::black));

    const QImage tinted(path(QStringLiteral("tree/icons/32x32/tinted.png")));
    EXPECT_EQ(tinted.pixelColor(4, 16), QColor(Qt::red));
    EXPECT_EQ(tinted.pixelColor(27, 16), QColor(Qt::black));

    // The dot sits in the top-left corner with a transparent margin around
    // it; the rest of the square is untouched.
    const QImage badged(path(QStringLiteral("tree/icons/32x32/badged.png")));
    EXPECT_EQ(badged.pixelColor(9, 9), QColor(Qt::white));
    EXPECT_EQ(badged.pixelColor(27, 27), QColor(Qt::black));
    // Pixel (9, 18) lies below the dot but has alpha 0. The black square is cleared around the
    // badge, not just painted over.
    EXPECT_EQ(badged.pixelColor(9, 18).alpha(), 0);

    EXPECT_EQ(QImage(path(QStringLiteral("tree/icons/256x256/big.png"))).size(), QSize(256, 256));

    // Library copies stay SVG, so their size is checked through the renderer's default size. The
    // label 26x24px gives 26x24 rather than the folder's 24.
    QSvgRenderer wide(path(QStringLiteral("tree/content/icons/default/action/svg/production/24px/ic_wide_26x24px.svg")));
    ASSERT_TRUE(wide.isValid());
    EXPECT_EQ(wide.defaultSize(), QSize(26, 24));
    QSvgRenderer small(path(QStringLiteral("tree/content/icons/default/action/svg/production/18px/ic_square_18px.svg")));
    ASSERT_TRUE(small.isValid());
    EXPECT_EQ(small.defaultSize(), QSize(18, 18));
}

// Entries starting with @ are drawn by the tool itself and need no theme file. The shield keeps a
// transparent corner and an opaque centre.
TEST_F(RenderResources, DrawsTheProgramsOwnPictures)
{
    ASSERT_EQ(run("icons/32x32/shield_key.png @shield_key\nimages/login.jpg @login size=360x110\n"), 0)
        << qPrintable(m_errors);
    const QImage shield(path(QStringLiteral("tree/icons/32x32/shield_key.png")));
    ASSERT_EQ(shield.size(), QSize(32, 32));
    EXPECT_EQ(shield.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(shield.pixelColor(16, 16).alpha(), 255);
    const QImage login(path(QStringLiteral("tree/images/login.jpg")));
    EXPECT_EQ(login.size(), QSize(360, 110));
}

TEST_F(RenderResources, MissingThemeFileFailsTheRun)
{
    EXPECT_NE(run("icons/32x32/plain.png test/square.svg\nicons/32x32/gone.png test/gone.svg\n"), 0);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("test/gone.svg is missing"))) << qPrintable(m_errors);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("line 2"))) << qPrintable(m_errors);

    // A missing badge source fails the run just as a missing main source does.
    EXPECT_NE(run("icons/32x32/plain.png test/square.svg badge=test/gone.svg\n"), 0);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("test/gone.svg is missing"))) << qPrintable(m_errors);

    // Here icons.map is valid, so the failure can come only from the library map naming an absent
    // theme file.
    write(QStringLiteral("library.map"), "group action 24px\nicon action gone test/gone.svg\n");
    EXPECT_NE(run("icons/32x32/plain.png test/square.svg\n"), 0);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("test/gone.svg"))) << qPrintable(m_errors);
}

TEST_F(RenderResources, MalformedMapFailsTheRun)
{
    EXPECT_NE(run("icons/32x32/plain.png test/square.svg tint=blue\n"), 0);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("line 1"))) << qPrintable(m_errors);
}

} // namespace
