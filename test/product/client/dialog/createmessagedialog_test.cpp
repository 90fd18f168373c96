// The create-message dialog: the permission bits it writes into the caller's
// message, the read-only switch, the trimmed subject and Cancel.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "createmessagedialog.h"

namespace {

// Reads the permission bit set that the dialog writes into the message whose pointer was passed to
// its constructor.
int Permissions(const kvis::data::Message& message)
{
    return message.message_security_descriptor().permissions();
}

// Finds a box by object name; findChild returns null when no child has that name, so a renamed box
// turns up as a null pointer in the test that uses it.
QCheckBox* Box(CreateMessageDialog& dialog, const char* name)
{
    return dialog.findChild<QCheckBox*>(QLatin1String(name));
}

} // namespace

class CreateMessageDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Loads the English catalogue from the resource so the window title compared below is the
    // translated text; a missing resource fails the whole run here, before any dialog is built.
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
    }

    void defaultsAndTrimmedSubject()
    {
        kvis::data::Message message;
        // Sets a bit beforehand so the comparison below shows that the constructor ORs its
        // defaults into the existing set instead of replacing it: 0x381 | 0x1000 = 0x1381.
        message.mutable_message_security_descriptor()->set_permissions(1 << 12);
        CreateMessageDialog dialog(&message, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Message"));
        // Bits 0, 7, 8 and 9 on; bit 12, which no box drives, kept.
        QCOMPARE(Permissions(message), 0x381 | (1 << 12));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okPushButton"));
        auto* subject = dialog.findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit"));
        // With an empty subject, Ok starts disabled.
        QVERIFY(!ok->isEnabled());
        // Three spaces alone do not count as a subject, so Ok stays disabled.
        QTest::keyClicks(subject, QStringLiteral("   "));
        QVERIFY(!ok->isEnabled());
        // The line now holds "   Plans  ". Trimmed, that is "Plans", which enables Ok. It is also
        // already in the message before Ok is pressed, so the subject is written as the text
        // changes.
        QTest::keyClicks(subject, QStringLiteral("Plans  "));
        QVERIFY(ok->isEnabled());
        QCOMPARE(message.message_subject(), std::string("Plans"));
    }

    void readOnlyOnThenOff()
    {
        kvis::data::Message message;
        CreateMessageDialog dialog(&message, nullptr);
        // Each box writes through as soon as it changes: print and forward add 0x40 and 0x400 to
        // the defaults, 0x7C1 in all.
        Box(dialog, "printCheckBox")->setChecked(true);
        Box(dialog, "forwardCheckBox")->setChecked(true);
        QCOMPARE(Permissions(message), 0x381 | 0x40 | 0x400);
        QCheckBox* readOnly = Box(dialog, "messageReadOnlyCheckBox");
        // Read-only reduces the set to bit 0 alone and disables the other boxes.
        readOnly->setChecked(true);
        QCOMPARE(Permissions(message), 0x1);
        QVERIFY(!Box(dialog, "viewCheckBox")->isEnabled());
        QVERIFY(!Box(dialog, "replyCheckBox")->isEnabled());
        // Clearing read-only does not bring back the 0x7C1 held before it. The boxes return with
        // 0x301, and print and forward stay off.
        readOnly->setChecked(false);
        // View only, plus reply and reply to all; search stays off.
        QCOMPARE(Permissions(message), 0x301);
        QVERIFY(Box(dialog, "viewCheckBox")->isChecked());
        QVERIFY(!Box(dialog, "searchCheckBox")->isChecked());
        QVERIFY(Box(dialog, "replyToAllCheckBox")->isChecked());
        QVERIFY(!Box(dialog, "forwardCheckBox")->isChecked());
        // Boxes that read-only disabled are enabled again, including the ones left unchecked.
        QVERIFY(Box(dialog, "searchCheckBox")->isEnabled());
    }

    void cancelLeavesTheEdits()
    {
        kvis::data::Message message;
        CreateMessageDialog dialog(&message, nullptr);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                         QStringLiteral("Draft"));
        Box(dialog, "copyToClipboardCheckBox")->setChecked(true);
        // Cancel rejects the dialog but undoes nothing. The subject and the clipboard bit, 0x8,
        // were written into the message as they were edited, and they stay there.
        dialog.findChild<QPushButton*>(QStringLiteral("cancelPushButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(message.message_subject(), std::string("Draft"));
        QCOMPARE(Permissions(message), 0x381 | 0x8);
    }

private:
    // Kept as a member so the installed translator lives as long as every test; installTranslator
    // does not take ownership of it.
    QTranslator m_catalogue;
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order, with
// initTestCase first.
QTEST_MAIN(CreateMessageDialogTest)
#include "createmessagedialog_test.moc"
