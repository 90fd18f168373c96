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
    ASSERT_EQ(standin::ClientSettingsOffer::Stored, standin::OfferClientSettings(33401));
    // Opens the same organization, application, format and scope that the offer writes under, so
    // the values read here are the ones it stored.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                    QStringLiteral("QuillonClient"));
    EXPECT_EQ(QStringLiteral("127.0.0.1"), store.value(QStringLiteral("NetworkSettings/ServerName")).toString());
    // Compared as unsigned because the port is read back with toUInt.
    EXPECT_EQ(33401u, store.value(QStringLiteral("NetworkSettings/ServerPort")).toUInt());
}

TEST(ClientSettingsTest, AServerTheUserStoredIsNeverReplaced)
{
    // Each case sets one server key by hand; the third stores an empty name, which still counts as
    // a server the user chose.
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
        // Created inside the loop, so each case starts from its own empty settings.
        testing_support::TemporarySettings temporary;
        {
            // This writer is scoped so that it is destroyed, and its values are written out,
            // before OfferClientSettings reads them.
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                            QStringLiteral("QuillonClient"));
            store.setValue(QLatin1String(c.key), c.value);
            // An unrelated key that must survive, showing that the offer leaves the existing
            // settings untouched.
            store.setValue(QStringLiteral("NetworkSettings/DefaultTimeZone"), QStringLiteral("Europe/Paris"));
        }
        EXPECT_EQ(standin::ClientSettingsOffer::LeftAnotherServer, standin::OfferClientSettings(33401));
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                        QStringLiteral("QuillonClient"));
        // Exactly these two keys remain, sorted because allKeys gives no fixed order, so no server
        // name or port was added beside the stored one.
        EXPECT_EQ(QStringList({QStringLiteral("NetworkSettings/DefaultTimeZone"), QLatin1String(c.key)}),
                  [&store] { QStringList keys = store.allKeys(); keys.sort(); return keys; }());
        EXPECT_EQ(c.value, store.value(QLatin1String(c.key)));
    }
}

// A restart finds the stand-in it stored; only another server is reported as
// left in place (the run script then tells the user how to switch).
TEST(ClientSettingsTest, AStoredServerIsThisStandInOnlyAtItsOwnAddressAndPort)
{
    struct Case
    {
        const char* what;
        QVariant name;
        QVariant port;
        standin::ClientSettingsOffer expected;
    };
    const Case cases[] = {
        {"its own address and port", QStringLiteral("127.0.0.1"), 33401u,
         standin::ClientSettingsOffer::AlreadyThisServer},
        {"localhost and its port", QStringLiteral("localhost"), 33401u,
         standin::ClientSettingsOffer::AlreadyThisServer},
        {"its address, another port", QStringLiteral("127.0.0.1"), 33402u,
         standin::ClientSettingsOffer::LeftAnotherServer},
        {"another host, its port", QStringLiteral("docs.example.org"), 33401u,
         standin::ClientSettingsOffer::LeftAnotherServer},
        {"its address, no port", QStringLiteral("127.0.0.1"), QVariant(),
         standin::ClientSettingsOffer::LeftAnotherServer},
        {"its port, no address", QVariant(), 33401u, standin::ClientSettingsOffer::LeftAnotherServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TemporarySettings temporary;
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orrelby Inc"),
                            QStringLiteral("QuillonClient"));
            // An invalid QVariant marks a key the case leaves unset.
            if (c.name.isValid())
                store.setValue(QStringLiteral("NetworkSettings/ServerName"), c.name);
            if (c.port.isValid())
                store.setValue(QStringLiteral("NetworkSettings/ServerPort"), c.port);
        }
        EXPECT_EQ(c.expected, standin::OfferClientSettings(33401));
    }

    // With no cases left, a fresh store is offered the server, the same port then finds itself
    // already stored, and a different port sees another server.
    testing_support::TemporarySettings temporary;
    ASSERT_EQ(standin::ClientSettingsOffer::Stored, standin::OfferClientSettings(33401));
    EXPECT_EQ(standin::ClientSettingsOffer::AlreadyThisServer, standin::OfferClientSettings(33401));
    EXPECT_EQ(standin::ClientSettingsOffer::LeftAnotherServer, standin::OfferClientSettings(33402));
}

} // namespace
