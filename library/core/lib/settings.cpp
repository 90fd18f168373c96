#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

namespace {

const char* const PICTURE_DIRECTORIES_ARRAY = "MachineSettings/PictureDirectories";
const char* const PICTURE_DIRECTORY_KEY = "PictureDirectory";
const char* const GEOMETRY_GROUP = "geometry";
const char* const SIZE_KEY = "size";
const char* const POS_KEY = "pos";
const char* const HOME_PAGE_INDEX_KEY = "WebBrowser/Options/HomePageUrlIndex";
const char* const HOME_PAGE_CUSTOM_URL_KEY = "WebBrowser/Options/HomePageCustomUrl";

QString GroupNameOf(const QWidget* widget, Settings::GroupName group)
{
    switch (group) {
    case Settings::ClassNameGroup:
        return QString::fromLatin1(widget->metaObject()->className());
    case Settings::ObjectNameGroup:
        return widget->objectName();
    }
    return QString();
}

// Width and height of the available area of the widget's screen, so that
// each screen size keeps a geometry of its own.
QString ScreenKeyOf(const QWidget* widget)
{
    const QScreen* screen = widget->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QString();
    const QRect available = screen->availableGeometry();
    return QStringLiteral("%1x%2").arg(available.width()).arg(available.height());
}

// The three-level group of a widget's geometry, or an empty text when the
// widget has no name under the chosen kind of group.
QString GeometryGroupOf(const QWidget* widget, Settings::GroupName group)
{
    if (widget == nullptr) {
        qWarning("Settings: null widget!");
        return QString();
    }
    const QString name = GroupNameOf(widget, group);
    if (name.isEmpty())
        return QString();
    const QString screenKey = ScreenKeyOf(widget);
    if (screenKey.isEmpty())
        return QString();
    return name + QLatin1Char('/') + QLatin1String(GEOMETRY_GROUP) + QLatin1Char('/') + screenKey;
}

} // namespace

Settings::Settings()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                QCoreApplication::organizationName(), QCoreApplication::applicationName())
{
}

Settings::~Settings() = default;

void Settings::setPictureDirectories(const QList<QString>& directories)
{
    // Drop the old elements first so that a shorter list leaves no stale
    // entries behind the new size.
    remove(QLatin1String(PICTURE_DIRECTORIES_ARRAY));
    beginWriteArray(QLatin1String(PICTURE_DIRECTORIES_ARRAY), directories.size());
    for (int i = 0; i < directories.size(); ++i) {
        setArrayIndex(i);
        setValue(QLatin1String(PICTURE_DIRECTORY_KEY), directories.at(i));
    }
    endArray();
    sync();
}

QList<QString> Settings::getPictureDirectories()
{
    QList<QString> directories;
    const int size = beginReadArray(QLatin1String(PICTURE_DIRECTORIES_ARRAY));
    // The size is a stored number like any other: a damaged or hand-edited one
    // must not drive the allocation and the loop past the elements there are.
    int count = 0;
    const QStringList elements = childGroups();
    for (const QString& element : elements) {
        bool ok = false;
        const int number = element.toInt(&ok);
        if (ok && number > count && number <= size)
            count = number;
    }
    directories.reserve(count);
    for (int i = 0; i < count; ++i) {
        setArrayIndex(i);
        directories.append(value(QLatin1String(PICTURE_DIRECTORY_KEY)).toString());
    }
    endArray();
    return directories;
}

QString Settings::getHomePictureDirectory() const
{
    const QString path = QDir::homePath() + QLatin1Char('/')
        + QCoreApplication::translate("Linguist", "Pictures");
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        return path;
    return QString();
}

QList<QString> Settings::getPictureSearchPaths()
{
    QList<QString> paths;
    const QString home = getHomePictureDirectory();
    if (!home.isEmpty())
        paths.append(home);
    paths.append(getPictureDirectories());
    return paths;
}

void Settings::addPictureDirectory(const QString& directory)
{
    QList<QString> directories = getPictureDirectories();
    if (directories.contains(directory))
        return;
    directories.append(directory);
    setPictureDirectories(directories);
}

void Settings::saveWidgetGeometrySettings(QWidget* widget, Settings::GroupName group)
{
    const QString geometryGroup = GeometryGroupOf(widget, group);
    if (geometryGroup.isEmpty())
        return;
    Settings settings;
    settings.beginGroup(geometryGroup);
    // An unchanged value is not written again: any write rewrites and flushes
    // the whole settings file, at every close of every window.
    const auto store = [&settings](const char* key, const QVariant& value) {
        if (settings.value(QLatin1String(key)) != value)
            settings.setValue(QLatin1String(key), value);
    };
    store(SIZE_KEY, widget->size());
    store(POS_KEY, widget->pos());
    settings.endGroup();
    settings.sync();
}

void Settings::restoreWidgetGeometrySettings(QWidget* widget, Settings::GroupName group,
                                             const QSize& size, const QPoint& pos)
{
    const QString geometryGroup = GeometryGroupOf(widget, group);
    if (geometryGroup.isEmpty())
        return;
    Settings settings;
    settings.beginGroup(geometryGroup);
    QSize storedSize = settings.value(QLatin1String(SIZE_KEY), size).toSize();
    const QPoint storedPos = settings.value(QLatin1String(POS_KEY), pos).toPoint();
    settings.endGroup();
    // A damaged entry must not shrink the window to nothing.
    if (storedSize.isEmpty())
        storedSize = size;
    // Nor grow it past the desktop: a huge stored size would have the window
    // system allocate a back buffer of that size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        storedSize = storedSize.boundedTo(screen->availableVirtualGeometry().size());
    widget->resize(storedSize);
    widget->move(storedPos);
}

QString Settings::getHomePageUrl() const
{
    const int index = value(QLatin1String(HOME_PAGE_INDEX_KEY), 0).toInt();
    const QString customUrl = value(QLatin1String(HOME_PAGE_CUSTOM_URL_KEY)).toString();
    switch (index) {
    case 0:
        if (!customUrl.isEmpty())
            return customUrl;
        break;
    case 2:
        return QCoreApplication::translate("Linguist", "HomePageChoice2Url");
    case 3:
        return QCoreApplication::translate("Linguist", "HomePageChoice3Url");
    case 4:
        return QCoreApplication::translate("Linguist", "HomePageChoice4Url");
    case 5:
        return QCoreApplication::translate("Linguist", "HomePageChoice5Url");
    default:
        break;
    }
    return QCoreApplication::translate("Linguist", "HomePageChoice1Url");
}
