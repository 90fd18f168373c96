// The about box's texts: the licence resource opens with the project's own
// agreement and carries the notices of the third-party material built into the
// program word for word as Debian's copyright files state them; the heading is
// the project's own copyright line.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

const QString COPYRIGHT_HOLDER = QStringLiteral("Copyright (c) Orrelby Inc.");

QString ReadLicence()
{
    QFile licence(QStringLiteral(":resources/license.txt"));
    if (!licence.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(licence.readAll());
}

QString ReadFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The paragraph of a Debian copyright file that begins with `firstLine`, up
// to the blank line that ends it.
QString Paragraph(const QString& text, const QString& firstLine)
{
    const qsizetype start = text.indexOf(QLatin1Char('\n') + firstLine + QLatin1Char('\n'));
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\n\n"), start + 1);
    return text.mid(start + 1, end < 0 ? -1 : end - start - 1);
}

TEST(Licence, OpensWithTheProjectsOwnAgreement)
{
    const QString licence = ReadLicence();
    ASSERT_FALSE(licence.isEmpty());
    const QStringList head = licence.left(licence.indexOf(QStringLiteral("THIRD-PARTY NOTICES"))).split(QLatin1Char('\n'));
    ASSERT_GE(head.size(), 4);
    EXPECT_TRUE(head.at(0).startsWith(QStringLiteral("Quillon Client")));
    EXPECT_TRUE(head.at(1).startsWith(COPYRIGHT_HOLDER));
    EXPECT_TRUE(licence.contains(QStringLiteral("END-USER LICENCE AGREEMENT")));
    EXPECT_FALSE(licence.contains(QChar::ReplacementCharacter));
}

// Each notice is the package's own text, unchanged: the whole copyright file,
// or for the large ones the paragraphs on what the program uses.
TEST(Licence, ThirdPartyNoticesAreThePackagesOwnWords)
{
    const QString licence = ReadLicence();
    ASSERT_FALSE(licence.isEmpty());

    const QString breeze = ReadFile(QStringLiteral("/usr/share/doc/breeze-icon-theme/copyright"));
    const QString hunspell = ReadFile(QStringLiteral("/usr/share/doc/hunspell-en-us/copyright"));
    const QString adwaita = ReadFile(QStringLiteral("/usr/share/doc/adwaita-icon-theme/copyright"));
    const QString boost = ReadFile(QStringLiteral("/usr/share/doc/libboost-date-time1.74-dev/copyright"));
    const struct
    {
        const char* what;
        QString notice;
    } notices[] = {
        {"breeze-icon-theme", breeze.trimmed()},
        {"hunspell-en-us", hunspell.trimmed()},
        {"adwaita-icon-theme icons", Paragraph(adwaita, QStringLiteral("Files: *"))},
        {"adwaita-icon-theme CC-BY-SA-3.0", Paragraph(adwaita, QStringLiteral("License: CC-BY-SA-3.0-Unported"))},
        {"Boost date_time", Paragraph(boost, QStringLiteral("Files:\n libs/date_time/*"))},
        {"Boost Software License",
         Paragraph(boost, QStringLiteral("License: BSL-1.0\n Boost Software License - Version 1.0 - August 17th, 2003"))},
    };
    for (const auto& notice : notices) {
        ASSERT_GT(notice.notice.size(), 40) << notice.what << ": the package's copyright file is missing";
        EXPECT_TRUE(licence.contains(notice.notice)) << notice.what << " is not reproduced word for word";
    }
    EXPECT_TRUE(licence.contains(QStringLiteral("LGPL-3+")));
}

TEST(Licence, AboutBoxHeadingIsTheProjectsCopyrightLine)
{
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral(":build/client_en.qm")));
    const QString heading = catalogue.translate("Linguist", "KvisCopyrightNotice");
    EXPECT_TRUE(heading.startsWith(QStringLiteral("Quillon Client"))) << qPrintable(heading);
    EXPECT_TRUE(heading.contains(COPYRIGHT_HOLDER)) << qPrintable(heading);
}

} // namespace
