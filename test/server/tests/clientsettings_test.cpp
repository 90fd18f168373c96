// The stand-in offering itself as the client's server for a first run.
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "clientsettings.h"
#include "temporarysettings.h"

namespace {

TEST(ClientSettingsTest, AnEmptyStoreGetsTheStandInsAddressAndPort)
{
    testing_support::TemporarySettings temporary;
    ASSERT_TRUE(standin::OfferClientSettings(33401));
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                    QStringLiteral("QuillonClient"));
    EXPECT_EQ(QStringLiteral("127.0.0.1"), store.value(QStringLiteral("NetworkSettings/ServerName")).toString());
    EXPECT_EQ(33401u, store.value(QStringLiteral("NetworkSettings/ServerPort")).toUInt());
}

TEST(ClientSettingsTest, AServerTheUserStoredIsNeverReplaced)
{
    struct Case
    {
        const char* what;
        const char* key;
        QVariant value;
    };
    const Case cases[] = {
        {"a stored name", "NetworkSettings/ServerName", QStringLiteral("docs.example.org")},
        {"a stored port", "NetworkSettings/ServerPort", 40000u},
        {"an emptied name", "NetworkSettings/ServerName", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TemporarySettings temporary;
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                            QStringLiteral("QuillonClient"));
            store.setValue(QLatin1String(c.key), c.value);
            store.setValue(QStringLiteral("NetworkSettings/DefaultTimeZone"), QStringLiteral("Europe/Paris"));
        }
        EXPECT_FALSE(standin::OfferClientSettings(33401));
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                        QStringLiteral("QuillonClient"));
        EXPECT_EQ(QStringList({QStringLiteral("NetworkSettings/DefaultTimeZone"), QLatin1String(c.key)}),
                  [&store] { QStringList keys = store.allKeys(); keys.sort(); return keys; }());
        EXPECT_EQ(c.value, store.value(QLatin1String(c.key)));
    }
}

} // namespace
