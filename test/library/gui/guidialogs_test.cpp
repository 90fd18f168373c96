// The text dialog, the group dialogs and the document revision dialog.
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "creategroupdialog.h"
#include "documentrevisiondialog.h"
#include "editgroupdialog.h"
#include "guibasecatalogue.h"
#include "modaldriver.h"
#include "scopedtimezone.h"
#include "textdialog.h"

namespace {

// Collects the warning-level messages logged during the current test function; init clears it
// before each one.
QStringList CapturedWarnings;

// Installed as the message handler for each test. It keeps only QtWarningMsg texts and forwards
// nothing to the previous handler, so other messages are dropped while a test runs.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        CapturedWarnings << message;
}

// Searches all descendants, not only direct children, and returns the first button whose text
// matches exactly, including any mnemonic ampersand; nullptr if none matches.
QPushButton* ButtonWithText(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The field that the label with this text stands for.
QLineEdit* FieldOf(QWidget* dialog, const QString& labelText)
{
    // Gives nullptr when no label has this exact text, when the label has no buddy, or when the
    // buddy is not a QLineEdit.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == labelText)
            return qobject_cast<QLineEdit*>(label->buddy());
    }
    return nullptr;
}

// What a window icon shows at the size of the built-in icons; a window
// without an icon of its own shows the application's, which is none here.
QImage IconImage(const QIcon& icon)
{
    // Turns the icon into an image so that two icons compare by pixels. A null icon gives a null
    // image, and two null images compare equal.
    return icon.pixmap(QSize(32, 32)).toImage();
}

// These label texts match only once the English catalogue from initTestCase is installed.
const QString NAME_LABEL = QStringLiteral("Group name:");
const QString DESCRIPTION_LABEL = QStringLiteral("Group description:");
// A readable UTC time for tests where the title does not matter.
const QString NOON_UTC = QStringLiteral("2024-03-15 12:00:00");
// The exact text of the single warning expected when the stored revision time cannot be read.
const char* const INVALID_TIME_WARNING =
    "DocumentRevisionDialog::DocumentRevisionDialog: not documentRevisionDateTimeUTC.isValid()";

// Drags the mouse over the first line, double-clicks a word, then presses the
// select-all and copy keys; gives the clipboard text and checks that a
// selection was made exactly when something was copied.
QString DragAndCopy(QTextEdit* view)
{
    // The window is shown and events are processed so that the viewport has a real size and
    // receives the mouse events below.
    QWidget* window = view->window();
    window->show();
    QCoreApplication::processEvents();
    // A known clipboard value: if it is still there afterwards, nothing was copied.
    QApplication::clipboard()->setText(QStringLiteral("sentinel"));

    QWidget* viewport = view->viewport();
    // Drags from x = 4 to four pixels short of the right edge at y = 10, which lies across the
    // first line.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(4, 10));
    QTest::mouseMove(viewport, QPoint(viewport->width() - 4, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 4, 10));
    const bool dragSelected = view->textCursor().hasSelection();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();

    QApplication::clipboard()->setText(QStringLiteral("sentinel"));
    // A double-click on a word, then Ctrl+A to select all; Ctrl+Insert is tried as the other copy
    // key.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    const bool keySelected = view->textCursor().hasSelection();
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    const QString copiedAll = QApplication::clipboard()->text();
    window->hide();

    // A selection must exist exactly when the clipboard changed, for both gestures; a mismatch
    // gives a message that equals neither expected result, so the caller's comparison fails. Only
    // the drag's copy is returned. For example, in the ordinary view the drag selects and copies
    // the first line; in the revision dialog nothing is selected and "sentinel" comes back.
    if (dragSelected != (copied != QStringLiteral("sentinel"))
        || keySelected != (copiedAll != QStringLiteral("sentinel")))
        return QStringLiteral("selection and clipboard disagree");
    return copied;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around every test function and every data
// row.
class GuiDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // If the catalogue fails to load, initTestCase fails and Qt Test runs none of the test
    // functions.
    void initTestCase() { QVERIFY(guibase_testing::InstallEnglishCatalogue()); }

    // The handler in force before the test is kept so that cleanup can put it back.
    void init()
    {
        CapturedWarnings.clear();
        m_previousHandler = qInstallMessageHandler(CaptureWarnings);
    }
    void cleanup() { qInstallMessageHandler(m_previousHandler); }

    // ---- TextDialog

    void textDialogShowsTheTextLiterally_data()
    {
        QTest::addColumn<QString>("text");
        // Tags and entities must appear as typed, not rendered; for instance, "&amp;" stays five
        // characters.
        QTest::newRow("tags and entities")
            << "<h1>Terms</h1> <b>bold</b> &amp; &lt;b&gt; <a href=\"x\">link</a>";
        // A complete HTML document must still be shown as plain text.
        QTest::newRow("markup that a guess would take for rich text")
            << "<html><body><p>Paragraph</p></body></html>";
        // The "%1" must survive; the trailing newline must be kept too.
        QTest::newRow("lines and a placeholder") << "first line\nsecond %1 line\n";
        QTest::newRow("empty") << "";
    }
    void textDialogShowsTheTextLiterally()
    {
        QFETCH(QString, text);

        QWidget window;
        // The notice label is given markup and must hold that string unchanged.
        TextDialog dialog(&window, QStringLiteral("About"), QStringLiteral("Notice <b>line</b>"),
                          text);
        auto* view = dialog.findChild<QTextEdit*>();
        QVERIFY(view != nullptr);
        QCOMPARE(view->toPlainText(), text);
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
        QCOMPARE(dialog.findChild<QLabel*>()->text(), QStringLiteral("Notice <b>line</b>"));
        QCOMPARE(dialog.minimumSize(), QSize(640, 480));
        QCOMPARE(dialog.parentWidget(), &window);

        // QWidget clamps the resize to the minimum size, so even after asking for 100 by 100 the
        // shown dialog is at least 640 by 480.
        dialog.resize(100, 100);
        dialog.show();
        QVERIFY(dialog.width() >= 640 && dialog.height() >= 480);
    }

    void textDialogEndsWithItsOnlyButton()
    {
        TextDialog dialog(nullptr, QStringLiteral("About"), QStringLiteral("Notice"),
                          QStringLiteral("Text"));
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QCOMPARE(box->buttons().size(), 1);
        QVERIFY(box->button(QDialogButtonBox::Ok) != nullptr);

        // exec runs its own event loop, so clicks and keys come from the answers given to the
        // driver. OK gives Accepted; Escape gives Rejected, as QDialog maps it to reject.
        testing_support::ModalDriver driver;
        driver.answer<TextDialog>([](TextDialog* shown) {
            shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        driver.answer<TextDialog>(
            [](TextDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // No dialog may have been shown that the test did not expect.
        QCOMPARE(driver.unexpected(), QStringList());
    }

    // ---- CreateGroupDialog and EditGroupDialog

    void createGroupDialogLooksAsItShould()
    {
        QWidget window;
        CreateGroupDialog dialog(&window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Group"));
        QVERIFY(FieldOf(&dialog, NAME_LABEL) != nullptr);
        QVERIFY(FieldOf(&dialog, DESCRIPTION_LABEL) != nullptr);
        QVERIFY(FieldOf(&dialog, NAME_LABEL) != FieldOf(&dialog, DESCRIPTION_LABEL));
        QVERIFY(ButtonWithText(&dialog, QStringLiteral("OK")) != nullptr);
        QVERIFY(ButtonWithText(&dialog, QStringLiteral("Cancel")) != nullptr);
        // The name field's length limit must equal a default QLineEdit's, and the field has no
        // input mask, so any typed name reaches the dialog whole.
        QCOMPARE(dialog.minimumWidth(), 300);
        QCOMPARE(FieldOf(&dialog, NAME_LABEL)->maxLength(), QLineEdit().maxLength());
        QCOMPARE(FieldOf(&dialog, NAME_LABEL)->inputMask(), QString());
    }

    void createGroupDialogGivesTrimmedValues_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedDescription");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Blanks are trimmed at both ends only: blank-only input gives an empty value, and the two
        // blanks in "Team  A" stay.
        QTest::newRow("blanks around") << "  Auditors  " << " Reads all logs " << "Auditors"
                                       << "Reads all logs";
        QTest::newRow("both empty") << "" << "" << "" << "";
        QTest::newRow("blank only") << "   " << "  " << "" << "";
        QTest::newRow("inner blanks stay") << "Team  A" << "a  b" << "Team  A" << "a  b";
    }
    void createGroupDialogGivesTrimmedValues()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, typedDescription);
        QFETCH(QString, name);
        QFETCH(QString, description);

        CreateGroupDialog dialog;
        testing_support::ModalDriver driver;
        driver.answer<CreateGroupDialog>([&](CreateGroupDialog* shown) {
            // keyClicks types character by character, as a user would, rather than setting the
            // text directly.
            QTest::keyClicks(FieldOf(shown, NAME_LABEL), typedName);
            QTest::keyClicks(FieldOf(shown, DESCRIPTION_LABEL), typedDescription);
            ButtonWithText(shown, QStringLiteral("OK"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(driver.unexpected(), QStringList());
        QCOMPARE(dialog.getGroupName(), name);
        QCOMPARE(dialog.getGroupDescription(), description);
    }

    void cancelRejectsTheGroupDialog()
    {
        // A name is typed before Cancel, so the test shows that typed input does not change the
        // Rejected result.
        CreateGroupDialog dialog;
        testing_support::ModalDriver driver;
        driver.answer<CreateGroupDialog>([](CreateGroupDialog* shown) {
            QTest::keyClicks(FieldOf(shown, NAME_LABEL), QStringLiteral("Auditors"));
            ButtonWithText(shown, QStringLiteral("Cancel"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(driver.unexpected(), QStringList());
    }

    void editGroupDialogShowsValuesAsGivenAndGivesThemTrimmed()
    {
        QWidget window;
        EditGroupDialog dialog(&window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Group"));
        QVERIFY(ButtonWithText(&dialog, QStringLiteral("OK")) != nullptr);
        // The setters show the values untrimmed in the fields, while the getters after OK give
        // them trimmed: " Auditors" becomes "Auditors".
        dialog.setGroupName(QStringLiteral(" Auditors"));
        dialog.setGroupDescription(QStringLiteral("Reads all logs   "));
        QCOMPARE(FieldOf(&dialog, NAME_LABEL)->text(), QStringLiteral(" Auditors"));
        QCOMPARE(FieldOf(&dialog, DESCRIPTION_LABEL)->text(), QStringLiteral("Reads all logs   "));

        testing_support::ModalDriver driver;
        driver.answer<EditGroupDialog>(
            [](EditGroupDialog* shown) { ButtonWithText(shown, QStringLiteral("OK"))->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(driver.unexpected(), QStringList());
        QCOMPARE(dialog.getGroupName(), QStringLiteral("Auditors"));
        QCOMPARE(dialog.getGroupDescription(), QStringLiteral("Reads all logs"));
    }

    void dialogsShowTheirOwnWindowIcons_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("icon");
        QTest::newRow("create group") << 0 << ":icons/32x32/users_add.png";
        QTest::newRow("edit group") << 1 << ":icons/32x32/users_edit.png";
        QTest::newRow("document revision") << 2 << ":icons/32x32/clock_forward.png";
    }
    void dialogsShowTheirOwnWindowIcons()
    {
        QFETCH(int, which);
        QFETCH(QString, icon);

        std::unique_ptr<QDialog> dialog;
        // 0 and 1 select the group dialogs; any other value builds a revision dialog, which needs
        // a name, a time and a text.
        if (which == 0)
            dialog = std::make_unique<CreateGroupDialog>();
        else if (which == 1)
            dialog = std::make_unique<EditGroupDialog>();
        else
            dialog = std::make_unique<DocumentRevisionDialog>(QStringLiteral("Budget"), NOON_UTC,
                                                              QStringLiteral("<p>Text</p>"));
        const QImage expected = IconImage(QIcon(icon));
        // This guards against a missing resource: a missing resource and a window without an icon
        // both give a null image, and they would compare equal.
        QVERIFY2(!expected.isNull(), qPrintable(icon));
        QCOMPARE(IconImage(dialog->windowIcon()), expected);
    }

    // ---- DocumentRevisionDialog

    void revisionDialogIsTitledInLocalTime_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        // "<+01>-1" is one hour east of UTC all year round.
        QTest::newRow("noon UTC, one hour east")
            << "<+01>-1" << "Budget" << "2024-03-15 12:00:00"
            << "Document 'Budget' (revision 2024-03-15 13:00:00)";
        // The six fractional digits are dropped, not rounded: 12:00:00.123456 shows as 13:00:00.
        QTest::newRow("fractional seconds are cut off")
            << "<+01>-1" << "Budget" << "2024-03-15 12:00:00.123456"
            << "Document 'Budget' (revision 2024-03-15 13:00:00)";
        // 23:30 UTC plus one hour is 00:30 on the next day, so the date and the year both change.
        QTest::newRow("the local day may be the next one")
            << "<+01>-1" << "Budget" << "2024-12-31 23:30:00"
            << "Document 'Budget' (revision 2025-01-01 00:30:00)";
        // New York is five hours behind UTC in January, so noon UTC shows as 07:00; in July it is
        // four hours behind, so noon shows as 08:00.
        QTest::newRow("west of UTC in winter")
            << "America/New_York" << "Budget" << "2024-01-15 12:00:00"
            << "Document 'Budget' (revision 2024-01-15 07:00:00)";
        QTest::newRow("west of UTC in summer")
            << "America/New_York" << "Budget" << "2024-07-15 12:00:00"
            << "Document 'Budget' (revision 2024-07-15 08:00:00)";
        // The name appears literally even though it holds %2 and %1.
        QTest::newRow("a placeholder in the name stays")
            << "UTC" << "Plan %2 %1" << "2024-03-15 12:00:00"
            << "Document 'Plan %2 %1' (revision 2024-03-15 12:00:00)";
    }
    void revisionDialogIsTitledInLocalTime()
    {
        QFETCH(QString, zone);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, title);

        // The dialog is built while this zone is in force, so its conversion from UTC uses it.
        testing_support::ScopedTimeZone timeZone(zone.toStdString());
        DocumentRevisionDialog dialog(name, stored, QStringLiteral("<p>Text</p>"));
        QCOMPARE(dialog.windowTitle(), title);
        // A readable time must log no warning at all.
        QCOMPARE(CapturedWarnings, QStringList());
    }

    void unreadableRevisionTimeGivesNoTitleAndOneWarning_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("not a time") << "yesterday at noon";
        QTest::newRow("date only") << "2024-03-15";
    }
    void unreadableRevisionTimeGivesNoTitleAndOneWarning()
    {
        QFETCH(QString, stored);

        DocumentRevisionDialog dialog(QStringLiteral("Budget"), stored,
                                      QStringLiteral("<p>Still <b>here</b></p>"));
        // Each unreadable time gives an empty title and exactly one warning, yet the revision text
        // is still rendered, so its bold tag is gone from the plain text.
        QCOMPARE(dialog.windowTitle(), QString());
        QCOMPARE(CapturedWarnings, QStringList{INVALID_TIME_WARNING});
        QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QStringLiteral("Still here"));
    }

    void revisionTextIsShownAsHtmlForReadingOnly()
    {
        QWidget window;
        DocumentRevisionDialog dialog(QStringLiteral("Budget"), NOON_UTC,
                                      QStringLiteral("<p>First <b>draft</b> &amp; notes</p>"),
                                      &window);
        auto* view = dialog.findChild<QTextEdit*>();
        // The text is rendered as HTML: "&amp;" becomes "&" and the tags disappear from the plain
        // text.
        QCOMPARE(view->toPlainText(), QStringLiteral("First draft & notes"));
        QVERIFY(view->isReadOnly());
        // No interaction flags means neither mouse nor keyboard can select text, which DragAndCopy
        // relies on.
        QCOMPARE(view->textInteractionFlags(), Qt::NoTextInteraction);
        QCOMPARE(dialog.minimumSize(), QSize(800, 600));
        QCOMPARE(dialog.parentWidget(), &window);
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Close);
    }

    // The same gestures select and copy in an ordinary read-only text view,
    // and nothing at all in the revision dialog.
    void revisionTextCannotBeSelectedOrCopied()
    {
        const QString html = QStringLiteral("<p>Confidential figures, line one.</p>"
                                            "<p>Confidential figures, line two.</p>");
        DocumentRevisionDialog dialog(QStringLiteral("Budget"), NOON_UTC,
                                      html);
        // A read-only QTextEdit with the same HTML and the dialog's minimum size is the control
        // case. It shows that the gestures do select and copy where interaction is allowed.
        QTextEdit ordinary;
        ordinary.setHtml(html);
        ordinary.setReadOnly(true);
        ordinary.resize(800, 600);

        QCOMPARE(DragAndCopy(&ordinary), QStringLiteral("Confidential figures, line one."));
        QCOMPARE(DragAndCopy(dialog.findChild<QTextEdit*>()), QStringLiteral("sentinel"));
    }

    void closeButtonEndsTheRevisionDialog()
    {
        DocumentRevisionDialog dialog(QStringLiteral("Budget"), NOON_UTC,
                                      QStringLiteral("<p>Text</p>"));
        testing_support::ModalDriver driver;
        driver.answer<DocumentRevisionDialog>([](DocumentRevisionDialog* shown) {
            shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
        });
        // Close has the reject role in QDialogButtonBox, so exec returns Rejected; every answer
        // given to the driver must have been used.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(driver.unexpected(), QStringList());
    }

private:
    // Holds the handler replaced in init, so that cleanup can restore it.
    QtMessageHandler m_previousHandler = nullptr;
};

// The offscreen platform is used unless one is already set, so the tests run without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // XDG_RUNTIME_DIR points at a fresh temporary directory that lives until main returns.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // Both variables are set before the QApplication is created, because the platform is chosen
    // when it is constructed.
    QApplication application(argc, argv);
    GuiDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "guidialogs_test.moc"
