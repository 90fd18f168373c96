#ifndef QUILLON_CORE_LIB_SETTINGS_H
#define QUILLON_CORE_LIB_SETTINGS_H

#include <QList>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>

class QWidget;

// Named access to the settings that several windows share: picture
// directories and the size and position of every top-level window per screen
// size. Every instance opens the same store (organisation and application
// name, native format, user scope); the process-wide one is
// ACE_Singleton<Settings, ACE_Null_Mutex>.
class Settings : public QSettings
{
public:
    // A fixed type: a stored or passed value outside the two names is still
    // a value of the type, answered by the fallback instead of being undefined.
    enum GroupName : int
    {
        ClassNameGroup = 0,
        ObjectNameGroup = 1
    };

    Settings();
    ~Settings() override;

    void setPictureDirectories(const QList<QString>& directories);
    QList<QString> getPictureDirectories();
    QString getHomePictureDirectory() const;
    QList<QString> getPictureSearchPaths();
    void addPictureDirectory(const QString& directory);

    // These need nothing of an instance, so a window may call them on the
    // class or on any Settings object alike.
    static void saveWidgetGeometrySettings(QWidget* widget, Settings::GroupName group);
    static void restoreWidgetGeometrySettings(QWidget* widget, Settings::GroupName group,
                                              const QSize& size, const QPoint& pos);

    QString getHomePageUrl() const;
};

#endif
