#ifndef QUILLON_TEST_SUPPORT_TEMPORARYSETTINGS_H
#define QUILLON_TEST_SUPPORT_TEMPORARYSETTINGS_H

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// Points the user scope of QSettings at a fresh temporary folder and sets the
// organisation and application names for the lifetime of the object, so that
// each test starts from an empty store and never touches the real one. Both
// are restored afterwards; objects may nest.
//
// QSettings objects opened while this object lives must be destroyed before
// it. A process-wide settings singleton keeps the store it was created with.
class TemporarySettings
{
public:
    explicit TemporarySettings(const QString& organizationName = QStringLiteral("Orrelby Inc"),
                               const QString& applicationName = QStringLiteral("QuillonClient"));
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    // The folder that now holds the user-scope settings files.
    QString path() const;

private:
    QTemporaryDir m_folder;
    QString m_previousPath;
    QString m_previousOrganizationName;
    QString m_previousApplicationName;
};

} // namespace testing_support

#endif
