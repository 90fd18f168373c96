/*
 * Checks that NetworkSettings reads and writes a persistent settings store inside a per-test
 * TemporarySettings fixture. Each test writes through a NetworkSettings object or a raw QSettings,
 * then reads back through a fresh object. Absent or unparsable values are expected to come back as
 * fixed defaults, setters are expected to reach the backing file at once, and ports are expected
 * to be stored without range checks.
 */
#include "networksettings.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "temporarysettings.h"

namespace {

class NetworkSettingsTest : public ::testing::Test
{
protected:
    // Built before and destroyed after each test, so every test gets its own settings location;
    // the writer test checks that the store's file lies under its path.
    testing_support::TemporarySettings temporarySettings;
};

TEST_F(NetworkSettingsTest, AbsentValuesReadAsTheirDefaults)
{
    const NetworkSettings settings;
    EXPECT_EQ(settings.getServerName(), QString());
    EXPECT_EQ(settings.getServerPort(), 0u);
    // Expected defaults when nothing is stored: an empty name, port 0 and a fixed time zone.
    EXPECT_EQ(settings.getDefaultTimeZone(), "America/New_York");
}

TEST_F(NetworkSettingsTest, SettersWriteTheNamedKeysAtOnce)
{
    NetworkSettings settings;
    settings.setServerName("server.example");
    settings.setServerPort(3345);
    settings.setDefaultTimeZone("Europe/Paris");

    // Another store object sees them while the writer is still alive, and the
    // file holds them too.
    const QSettings raw;
    EXPECT_EQ(raw.value("NetworkSettings/ServerName").toString(), "server.example");
    EXPECT_EQ(raw.value("NetworkSettings/ServerPort").toUInt(), 3345u);
    EXPECT_EQ(raw.value("NetworkSettings/DefaultTimeZone").toString(), "Europe/Paris");
    // Opens the same file by name as INI, apart from the default-constructed store, to check the
    // stored text itself.
    const QSettings file(raw.fileName(), QSettings::IniFormat);
    EXPECT_EQ(file.value("NetworkSettings/ServerName").toString(), "server.example");
    EXPECT_TRUE(raw.fileName().startsWith(temporarySettings.path()));

    // A second object created after the writes still sees them, so the getters read the shared
    // store rather than state held in the writer object.
    const NetworkSettings reader;
    EXPECT_EQ(reader.getServerName(), "server.example");
    EXPECT_EQ(reader.getServerPort(), 3345u);
    EXPECT_EQ(reader.getDefaultTimeZone(), "Europe/Paris");
}

TEST_F(NetworkSettingsTest, StoredValuesThatDoNotFitReadAsDefaults)
{
    struct Case
    {
        const char* key;
        QVariant stored;
    };
    // The port cases hold text, a negative number and an empty string, and none of them may read
    // as an unsigned port; an empty time zone must also fall back to its default.
    const Case cases[] = {
        {"NetworkSettings/ServerPort", "not a port"},
        {"NetworkSettings/ServerPort", "-1"},
        {"NetworkSettings/ServerPort", ""},
        {"NetworkSettings/DefaultTimeZone", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored.toString().toStdString());
        {
            QSettings raw;
            // clear() drops the previous case's key, and the inner scope ends the writer before a
            // NetworkSettings reads.
            raw.clear();
            raw.setValue(c.key, c.stored);
        }
        const NetworkSettings settings;
        // Both getters are checked in every case, so a bad value under one key must leave the
        // other key's default intact.
        EXPECT_EQ(settings.getServerPort(), 0u);
        EXPECT_EQ(settings.getDefaultTimeZone(), "America/New_York");
    }
}

TEST_F(NetworkSettingsTest, PortsAreStoredUnvalidated)
{
    // Validity is checked where a port is used; the store keeps what it is given.
    for (const unsigned int port : {0u, 80u, 65535u, 70000u}) {
        // Temporary objects write and read; 70000 lies above 65535 yet must come back unchanged,
        // as must 0.
        NetworkSettings().setServerPort(port);
        EXPECT_EQ(NetworkSettings().getServerPort(), port);
    }
}

} // namespace
