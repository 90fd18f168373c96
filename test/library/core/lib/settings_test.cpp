/*
 * Tests Settings with the store in a temporary location and HOME pointed at a fresh folder. It
 * covers picture-directory lists kept as a Qt settings array, the home Pictures folder and the
 * search paths built from it, and window geometry grouped by class or object name and by available
 * screen size. It also covers the process-wide singleton and home page URL choice. Tests write
 * through Settings or a raw QSettings and read back through a new object, so results come from the
 * store. Geometry tests rely on the QApplication created by the test main and on the primary
 * screen's available size.
 */
#include "settings.h"

#include <sys/stat.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <gtest/gtest.h>

#include "temporarysettings.h"

namespace {

// A window class of its own, so that its class-name group is known.
class GeometryProbeWindow : public QWidget
{
    Q_OBJECT
};

// Its class name differs from its base's, so class-name groups keep the two apart and the base
// class gets only the defaults.
class GeometryProbeSubWindow : public GeometryProbeWindow
{
    Q_OBJECT
};

// Points HOME at a fresh folder for the lifetime of the object.
class TemporaryHome
{
public:
    // HOME is saved only if it is set, so the destructor can tell an unset variable from an empty
    // one and restore it exactly.
    TemporaryHome()
    {
        if (qEnvironmentVariableIsSet("HOME"))
            m_previous = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_folder.path()));
    }
    ~TemporaryHome()
    {
        if (m_previous)
            qputenv("HOME", *m_previous);
        else
            qunsetenv("HOME");
    }
    QString path() const { return m_folder.path(); }
    // The Pictures path is not created here; tests make a file or a folder there as they need.
    QString pictures() const { return m_folder.path() + "/Pictures"; }

private:
    QTemporaryDir m_folder;
    std::optional<QByteArray> m_previous;
};

// Geometry groups are keyed by the primary screen's available area as width x height; an area of
// 1280 by 984 gives "1280x984". Tests build their expected keys the same way.
QString ScreenKey()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return QString("%1x%2").arg(available.width()).arg(available.height());
}

class SettingsTest : public ::testing::Test
{
protected:
    // Declared in this order, so the settings location is set before HOME changes and is torn down
    // after HOME is restored.
    testing_support::TemporarySettings temporarySettings;
    TemporaryHome home;
};

TEST_F(SettingsTest, PictureDirectoriesUseQtArrayLayout)
{
    const QList<QString> directories{"/data/a", "", "/data/b"};
    Settings().setPictureDirectories(directories);

    QSettings raw;
    // Qt array layout: a size key plus elements numbered from 1, each under PictureDirectory. The
    // empty second entry keeps its place, so the three-entry list has size 3 and "/data/b" is
    // element 3.
    EXPECT_EQ(raw.value("MachineSettings/PictureDirectories/size").toInt(), 3);
    EXPECT_EQ(raw.value("MachineSettings/PictureDirectories/1/PictureDirectory").toString(), "/data/a");
    EXPECT_EQ(raw.value("MachineSettings/PictureDirectories/3/PictureDirectory").toString(), "/data/b");
    EXPECT_EQ(Settings().getPictureDirectories(), directories);

    // A shorter list replaces the whole array.
    Settings().setPictureDirectories({"/data/c"});
    EXPECT_EQ(Settings().getPictureDirectories(), QList<QString>{"/data/c"});
    // An empty list must read back empty, with nothing left from the earlier arrays.
    Settings().setPictureDirectories({});
    EXPECT_TRUE(Settings().getPictureDirectories().isEmpty());
}

TEST_F(SettingsTest, PictureDirectoriesAreEmptyWhenNothingIsStored)
{
    Settings settings;
    EXPECT_TRUE(settings.getPictureDirectories().isEmpty());
    EXPECT_TRUE(settings.getPictureSearchPaths().isEmpty());
}

TEST_F(SettingsTest, DamagedPictureDirectoryArraySizeReadsOnlyTheStoredElements)
{
    // A size that claims more elements than the array holds must neither
    // allocate nor loop for them; a gap below the last element stays empty.
    struct Case
    {
        const char* what;
        QVariant size;
        QList<int> stored; // element numbers present, as Qt numbers them
        QList<QString> expected;
    };
    // Elements are read up to the smaller of the stored size and the highest element present. A
    // huge or too-large size yields the two stored entries, while size 1 cuts the list to one. A
    // gap below the last element reads as an empty string, and a negative or textual size yields
    // nothing.
    const Case cases[] = {
        {"huge size", 2000000000, {1, 2}, {"/data/1", "/data/2"}},
        {"size past the elements", 5, {1, 2}, {"/data/1", "/data/2"}},
        {"size below the elements", 1, {1, 2}, {"/data/1"}},
        {"gap below the last element", 3, {1, 3}, {"/data/1", "", "/data/3"}},
        {"negative size", -4, {1}, {}},
        {"size as text", "garbage", {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The raw writer is destroyed before Settings reads.
            QSettings raw;
            raw.clear();
            raw.setValue("MachineSettings/PictureDirectories/size", c.size);
            for (const int number : c.stored)
                raw.setValue(QString("MachineSettings/PictureDirectories/%1/PictureDirectory").arg(number),
                             QString("/data/%1").arg(number));
        }
        Settings settings;
        EXPECT_EQ(settings.getPictureDirectories(), c.expected);

        // Adding a directory rewrites a sound array.
        settings.addPictureDirectory("/data/new");
        QList<QString> added = c.expected;
        added.append("/data/new");
        EXPECT_EQ(Settings().getPictureDirectories(), added);
        EXPECT_EQ(QSettings().value("MachineSettings/PictureDirectories/size").toInt(), added.size());
    }
}

TEST_F(SettingsTest, AddPictureDirectorySkipsOnlyExactDuplicates)
{
    Settings settings;
    settings.addPictureDirectory("/data/Pics");
    // The duplicate check is exact and case-sensitive: the repeated "/data/Pics" is dropped,
    // "/data/pics" is kept, and the order of first insertion stays.
    settings.addPictureDirectory("/data/Pics");
    settings.addPictureDirectory("/data/pics");
    settings.addPictureDirectory("/data/more");

    EXPECT_EQ(Settings().getPictureDirectories(),
              (QList<QString>{"/data/Pics", "/data/pics", "/data/more"}));
}

TEST_F(SettingsTest, HomePictureDirectoryMustBeAnExistingDirectory)
{
    // With nothing at HOME/Pictures the result is a null string, not just an empty one.
    EXPECT_TRUE(Settings().getHomePictureDirectory().isNull());

    // A plain file of that name is no picture directory.
    QFile file(home.pictures());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A regular file of that name still gives null; only once it is a directory is its path
    // returned.
    EXPECT_TRUE(Settings().getHomePictureDirectory().isNull());

    ASSERT_TRUE(file.remove());
    ASSERT_TRUE(QDir().mkdir(home.pictures()));
    EXPECT_EQ(Settings().getHomePictureDirectory(), home.pictures());
}

TEST_F(SettingsTest, SearchPathsPutTheHomePictureDirectoryFirstAndKeepDuplicates)
{
    Settings settings;
    settings.setPictureDirectories({"/data/a", "/data/b"});
    EXPECT_EQ(settings.getPictureSearchPaths(), (QList<QString>{"/data/a", "/data/b"}));

    ASSERT_TRUE(QDir().mkdir(home.pictures()));
    settings.setPictureDirectories({"/data/a", home.pictures()});
    // Once the home folder exists it is put first, and duplicates are not removed, so it appears
    // again where the stored list holds it.
    EXPECT_EQ(settings.getPictureSearchPaths(),
              (QList<QString>{home.pictures(), "/data/a", home.pictures()}));
}

TEST_F(SettingsTest, GeometryIsKeptPerClassAndScreenSize)
{
    GeometryProbeSubWindow window;
    window.resize(320, 200);
    window.move(40, 30);
    // Saves size and position under class name, then "geometry", then the screen key.
    Settings::saveWidgetGeometrySettings(&window, Settings::ClassNameGroup);

    const QString group = "GeometryProbeSubWindow/geometry/" + ScreenKey();
    QSettings raw;
    EXPECT_EQ(raw.value(group + "/size").toSize(), QSize(320, 200));
    EXPECT_EQ(raw.value(group + "/pos").toPoint(), QPoint(40, 30));

    GeometryProbeSubWindow restored;
    // Called here through an instance and elsewhere statically; both read the same group, and the
    // given size and position are used only when nothing usable is stored.
    Settings().restoreWidgetGeometrySettings(&restored, Settings::ClassNameGroup, QSize(640, 480),
                                             QPoint(64, 48));
    EXPECT_EQ(restored.size(), QSize(320, 200));
    EXPECT_EQ(restored.pos(), QPoint(40, 30));

    // Another class has a group of its own and gets the defaults.
    GeometryProbeWindow other;
    Settings::restoreWidgetGeometrySettings(&other, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
    EXPECT_EQ(other.size(), QSize(640, 480));
    EXPECT_EQ(other.pos(), QPoint(64, 48));
}

// The settings file as a file: a rewrite replaces it by a new one.
ino_t SettingsFileNode()
{
    // Returns 0 when stat fails, which the caller treats as a failed setup; otherwise the inode
    // lets a test see whether the file was replaced.
    struct stat info {};
    return ::stat(QFile::encodeName(QSettings().fileName()).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SettingsTest, GeometryIsWrittenOnlyWhenItChanged)
{
    GeometryProbeWindow window;
    window.resize(320, 200);
    window.move(40, 30);
    Settings::saveWidgetGeometrySettings(&window, Settings::ClassNameGroup);
    const ino_t first = SettingsFileNode();
    ASSERT_NE(first, 0u);

    // Closing a window that was not moved writes nothing.
    Settings::saveWidgetGeometrySettings(&window, Settings::ClassNameGroup);
    // An unchanged inode after saving the same geometry again means nothing was written.
    EXPECT_EQ(SettingsFileNode(), first);

    const QString group = "GeometryProbeWindow/geometry/" + ScreenKey();
    struct Case
    {
        const char* name;
        QSize size;
        QPoint pos;
    };
    // The cases run in order on one window, each changing a single value from the previous state:
    // width 320 to 330, then x 40 to 41. Either change alone must cause a rewrite.
    const Case cases[] = {
        {"resized", QSize(330, 200), QPoint(40, 30)},
        {"moved", QSize(330, 200), QPoint(41, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ino_t before = SettingsFileNode();
        window.resize(c.size);
        window.move(c.pos);
        Settings::saveWidgetGeometrySettings(&window, Settings::ClassNameGroup);
        EXPECT_NE(SettingsFileNode(), before);
        QSettings raw;
        EXPECT_EQ(raw.value(group + "/size").toSize(), c.size);
        EXPECT_EQ(raw.value(group + "/pos").toPoint(), c.pos);
    }
}

TEST_F(SettingsTest, GeometrySavedOnAnotherScreenSizeIsNotApplied)
{
    // Saved on a 1920 x 1040 screen; this one has another available size.
    ASSERT_NE(ScreenKey(), "1920x1040");
    {
        // Stored under another screen's key; the ASSERT above ensures this screen's key is
        // different, or the test would read its own group.
        QSettings raw;
        raw.setValue("GeometryProbeWindow/geometry/1920x1040/size", QSize(1500, 900));
        raw.setValue("GeometryProbeWindow/geometry/1920x1040/pos", QPoint(100, 50));
    }
    GeometryProbeWindow window;
    Settings::restoreWidgetGeometrySettings(&window, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_EQ(window.pos(), QPoint(64, 48));

    // This screen's own geometry is independent of the other one.
    window.resize(500, 300);
    window.move(10, 20);
    Settings::saveWidgetGeometrySettings(&window, Settings::ClassNameGroup);
    QSettings raw;
    // Saving on this screen leaves the other screen's entries as they were.
    EXPECT_EQ(raw.value("GeometryProbeWindow/geometry/1920x1040/size").toSize(), QSize(1500, 900));
    GeometryProbeWindow again;
    Settings::restoreWidgetGeometrySettings(&again, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
    EXPECT_EQ(again.size(), QSize(500, 300));
    EXPECT_EQ(again.pos(), QPoint(10, 20));
}

TEST_F(SettingsTest, DamagedGeometryFallsBackToTheDefaultSize)
{
    struct Case
    {
        const char* what;
        QVariant size;
    };
    // None of these give a positive width and height, so each must be replaced by the default
    // size. The stored position (7, 8) is still applied, so size and position are checked
    // separately.
    const Case cases[] = {
        {"text", "garbage"},
        {"negative", QSize(-5, -5)},
        {"zero", QSize(0, 0)},
        {"zero width", QSize(0, 300)},
        {"zero height", QSize(300, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QSettings raw;
            raw.setValue("GeometryProbeWindow/geometry/" + ScreenKey() + "/size", c.size);
            raw.setValue("GeometryProbeWindow/geometry/" + ScreenKey() + "/pos", QPoint(7, 8));
        }
        GeometryProbeWindow window;
        Settings::restoreWidgetGeometrySettings(&window, Settings::ClassNameGroup, QSize(640, 480),
                                                QPoint(64, 48));
        EXPECT_EQ(window.size(), QSize(640, 480));
        EXPECT_EQ(window.pos(), QPoint(7, 8));
    }
}

TEST_F(SettingsTest, StoredSizeLargerThanTheDesktopIsCutToIt)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // availableVirtualGeometry spans the available areas of all screens, so a stored size is
    // limited by the whole desktop.
    const QSize desktop = screen->availableVirtualGeometry().size();
    struct Case
    {
        const char* what;
        QSize stored;
        QSize expected;
    };
    // Width and height are cut separately: 30000 x 30000 becomes the desktop size, a width 500 too
    // large becomes the desktop width while keeping height 200, and a fitting size is left alone.
    const Case cases[] = {
        {"huge", QSize(30000, 30000), desktop},
        {"too wide", QSize(desktop.width() + 500, 200), QSize(desktop.width(), 200)},
        {"fits", QSize(320, 200), QSize(320, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings().setValue("GeometryProbeWindow/geometry/" + ScreenKey() + "/size", c.stored);
        GeometryProbeWindow window;
        Settings::restoreWidgetGeometrySettings(&window, Settings::ClassNameGroup, QSize(640, 480),
                                                QPoint(64, 48));
        EXPECT_EQ(window.size(), c.expected);
    }
}

TEST_F(SettingsTest, GeometryByObjectName)
{
    GeometryProbeWindow named;
    named.setObjectName("EditorOne");
    named.resize(300, 250);
    named.move(5, 6);
    // ObjectNameGroup keys by objectName, so any widget with the same name restores this geometry.
    Settings::saveWidgetGeometrySettings(&named, Settings::ObjectNameGroup);
    EXPECT_EQ(QSettings().value("EditorOne/geometry/" + ScreenKey() + "/size").toSize(),
              QSize(300, 250));

    GeometryProbeWindow sameName;
    sameName.setObjectName("EditorOne");
    Settings::restoreWidgetGeometrySettings(&sameName, Settings::ObjectNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
    EXPECT_EQ(sameName.size(), QSize(300, 250));
    EXPECT_EQ(sameName.pos(), QPoint(5, 6));
}

TEST_F(SettingsTest, GeometryWithoutAGroupNameIsNeitherSavedNorRestored)
{
    struct Case
    {
        const char* what;
        Settings::GroupName group;
    };
    // An empty object name and an enum value outside the named ones both give no group. Saving
    // then writes no key, and restoring leaves the widget's own size and position rather than
    // applying the defaults.
    const Case cases[] = {
        {"no object name", Settings::ObjectNameGroup},
        {"unknown kind of group", static_cast<Settings::GroupName>(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GeometryProbeWindow window;
        window.resize(300, 250);
        window.move(5, 6);
        Settings::saveWidgetGeometrySettings(&window, c.group);
        EXPECT_TRUE(QSettings().allKeys().isEmpty());

        Settings::restoreWidgetGeometrySettings(&window, c.group, QSize(640, 480), QPoint(64, 48));
        EXPECT_EQ(window.size(), QSize(300, 250));
        EXPECT_EQ(window.pos(), QPoint(5, 6));
    }
    // A null widget must write nothing and return without touching the store.
    Settings::saveWidgetGeometrySettings(nullptr, Settings::ClassNameGroup);
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
}

TEST_F(SettingsTest, ProcessWideInstanceSharesTheStore)
{
    Settings* shared = ACE_Singleton<Settings, ACE_Null_Mutex>::instance();
    ASSERT_NE(shared, nullptr);
    // Two instance() calls return one object, and its writes are seen by a plain Settings, so both
    // share one store.
    EXPECT_EQ(shared, (ACE_Singleton<Settings, ACE_Null_Mutex>::instance()));
    shared->setPictureDirectories({"/data/shared"});
    EXPECT_EQ(Settings().getPictureDirectories(), QList<QString>{"/data/shared"});
}

TEST_F(SettingsTest, HomePageUrlFollowsIndexAndCustomAddress)
{
    // No catalogue is installed here, so each choice reads as its key.
    struct Case
    {
        std::optional<int> index;
        QString custom;
        QString expected;
    };
    // With no index, or index 0, a non-empty custom address wins, and otherwise choice 1 is used.
    // Indexes 1 to 5 pick their own choice even when a custom address is set, while 6 and -1 fall
    // back to choice 1.
    const Case cases[] = {
        {std::nullopt, "", "HomePageChoice1Url"},
        {std::nullopt, "https://example.org/", "https://example.org/"},
        {0, "https://example.org/", "https://example.org/"},
        {0, "", "HomePageChoice1Url"},
        {1, "https://example.org/", "HomePageChoice1Url"},
        {2, "https://example.org/", "HomePageChoice2Url"},
        {3, "", "HomePageChoice3Url"},
        {4, "", "HomePageChoice4Url"},
        {5, "", "HomePageChoice5Url"},
        {6, "", "HomePageChoice1Url"},
        {-1, "https://example.org/", "HomePageChoice1Url"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.index ? QString::number(*c.index) : QString("absent")).toStdString() + " "
                     + c.custom.toStdString());
        {
            QSettings raw;
            // Clears the previous case; the custom key is always written, possibly empty, while
            // the index key is written only when the case has one.
            raw.clear();
            if (c.index)
                raw.setValue("WebBrowser/Options/HomePageUrlIndex", *c.index);
            raw.setValue("WebBrowser/Options/HomePageCustomUrl", c.custom);
        }
        EXPECT_EQ(Settings().getHomePageUrl(), c.expected);
    }
}

} // namespace

#include "settings_test.moc"
