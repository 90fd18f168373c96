// The dialogs that ask for a new document's or folder's name and description
// and for a web link: their texts, limits, trimming and the rule that enables
// OK for a link.
#include <memory>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "addurldialog.h"
#include "createdocumentdialog.h"
#include "createfolderdialog.h"
#include "modaldriver.h"

using testing_support::ModalDriver;

namespace {

// Looks up a line edit by the object name the dialog gives it; findChild searches all descendants
// and returns null when no child carries that name.
QLineEdit* Edit(QDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

// Both dialog kinds name their OK button the same, so one lookup serves all three dialogs.
QPushButton* Ok(QDialog& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("okPushButton"));
}

// Collects label texts in the order findChildren returns them, so the comparisons below depend on
// the order in which each dialog creates its labels.
QStringList Labels(QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

class CreateDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // The English catalogue is loaded from the resource tree and installed before any dialog is
    // built, so every text compared below is the translated text; a failed load fails the whole
    // test case.
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
    }

    // The two create dialogs get a parent and the link dialog gets none, covering both ways the
    // dialogs are built.
    void eachDialogShowsItsOwnTexts()
    {
        QWidget parent;
        CreateDocumentDialog document(&parent);
        CreateFolderDialog folder(&parent);
        AddUrlDialog url;
        QCOMPARE(document.windowTitle(), QStringLiteral("Create Document"));
        QCOMPARE(Labels(document), (QStringList{"Document name:", "Document description:"}));
        QCOMPARE(folder.windowTitle(), QStringLiteral("Create Folder"));
        QCOMPARE(Labels(folder), (QStringList{"Folder name:", "Folder description:"}));
        QCOMPARE(url.windowTitle(), QStringLiteral("Add URL"));
        QCOMPARE(Labels(url), (QStringList{"URL:", "URL description:"}));
        // Checks that all three dialogs share the button texts, the 400-pixel minimum width and a
        // window icon.
        for (QDialog* dialog : std::initializer_list<QDialog*>{&document, &folder, &url}) {
            QCOMPARE(Ok(*dialog)->text(), QStringLiteral("OK"));
            QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("cancelPushButton"))->text(),
                     QStringLiteral("Cancel"));
            QCOMPARE(dialog->minimumWidth(), 400);
            QVERIFY(!dialog->windowIcon().isNull());
        }
    }

    // Each row's typed text goes into both fields of both dialogs; for example, "  Minutes of May
    // \t" must come back as "Minutes of May", and blanks only must come back empty.
    void namesAndDescriptionsAreTrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("returned");
        QTest::newRow("blanks around") << "  Minutes of May \t" << "Minutes of May";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("nothing") << "" << "";
    }

    void namesAndDescriptionsAreTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, returned);
        CreateDocumentDialog document(nullptr);
        CreateFolderDialog folder(nullptr);
        QTest::keyClicks(Edit(document, "documentNameLineEdit"), typed);
        QTest::keyClicks(Edit(document, "documentDescriptionLineEdit"), typed);
        QTest::keyClicks(Edit(folder, "folderNameLineEdit"), typed);
        QTest::keyClicks(Edit(folder, "folderDescriptionLineEdit"), typed);
        QCOMPARE(document.getDocumentName(), returned);
        QCOMPARE(document.getDocumentDescription(), returned);
        QCOMPARE(folder.getFolderName(), returned);
        QCOMPARE(folder.getFolderDescription(), returned);
        // OK stays enabled: the caller decides what an empty name means.
        QVERIFY(Ok(document)->isEnabled());
        QVERIFY(Ok(folder)->isEnabled());
        // 32767 is the default QLineEdit limit, so this checks that no lower limit was set on the
        // name.
        QVERIFY(Edit(document, "documentNameLineEdit")->maxLength() >= 32767);
    }

    // The three answers are given in the order the three exec calls below open their dialogs: OK
    // for the first, Cancel for the second, Escape for the third.
    void okAcceptsAndCancelOrEscapeRejects()
    {
        ModalDriver driver;
        driver.answer([](QWidget* dialog) { QTest::mouseClick(Ok(*static_cast<QDialog*>(dialog)), Qt::LeftButton); });
        driver.answer([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelPushButton")), Qt::LeftButton);
        });
        driver.answer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        CreateFolderDialog first(nullptr);
        QCOMPARE(first.exec(), int(QDialog::Accepted));
        CreateDocumentDialog second(nullptr);
        QCOMPARE(second.exec(), int(QDialog::Rejected));
        CreateFolderDialog third(nullptr);
        QCOMPARE(third.exec(), int(QDialog::Rejected));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

    void theLinkDialogStartsWithHttpsAndOkDisabled()
    {
        AddUrlDialog dialog;
        QLineEdit* address = Edit(dialog, "urlLineEdit");
        QLineEdit* description = Edit(dialog, "urlDescriptionLineEdit");
        QCOMPARE(address->text(), QStringLiteral("https://"));
        QVERIFY(!Ok(dialog)->isEnabled());
        QCOMPARE(address->maxLength(), 2000);
        QCOMPARE(description->maxLength(), 256);
        // Longer input is cut.
        address->setText(QString(2100, QLatin1Char('x')));
        QCOMPARE(address->text().size(), 2000);
        description->setText(QString(300, QLatin1Char('y')));
        QCOMPARE(dialog.getUrlDescription().size(), 256);
    }

    // The scheme check ignores case, as the HTTPS row shows; plain http, ftp, an empty field and
    // an address with a space and a non-numeric port all leave OK off.
    void onlyAnEditThatLeavesASecureLinkEnablesOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("https") << "https://example.com" << true;
        QTest::newRow("HTTPS") << "HTTPS://example.com" << true;
        QTest::newRow("http") << "http://example.com" << false;
        QTest::newRow("ftp") << "ftp://example.com" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("junk") << "https://exa mple.com:port" << false;
    }

    void onlyAnEditThatLeavesASecureLinkEnablesOk()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        AddUrlDialog dialog;
        QLineEdit* address = Edit(dialog, "urlLineEdit");
        // First a secure address, so that a bad one must disable OK again.
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("https://first.example"));
        QVERIFY(Ok(dialog)->isEnabled());
        // Selecting everything and deleting it empties the field, so the typed row replaces the
        // secure address, and the empty row ends with nothing in the field.
        address->selectAll();
        QTest::keyClick(address, Qt::Key_Delete);
        QTest::keyClicks(address, typed);
        QCOMPARE(Ok(dialog)->isEnabled(), enabled);
    }

    // Unlike names and descriptions in the create dialogs, the link and its description keep their
    // surrounding blanks.
    void theLinkAndItsDescriptionComeBackAsTyped()
    {
        AddUrlDialog dialog;
        QLineEdit* address = Edit(dialog, "urlLineEdit");
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral(" https://example.com "));
        QTest::keyClicks(Edit(dialog, "urlDescriptionLineEdit"), QStringLiteral("  home  "));
        QCOMPARE(dialog.getUrl(), QStringLiteral(" https://example.com "));
        QCOMPARE(dialog.getUrlDescription(), QStringLiteral("  home  "));
    }

private:
    // The translator stays installed for the whole test case, so it is kept as a member that lives
    // as long as the test object.
    QTranslator m_catalogue;
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CreateDialogsTest)
#include "createdialogs_test.moc"
