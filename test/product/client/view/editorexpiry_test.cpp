// A document opened through a key with a session duration, its session
// running out while one of the editor window's dialogs is open, parented or
// not: the tick ends the dialog, the window goes once the dialog has
// returned, and nothing is left on screen that shows the document. Also
// built with the address sanitizer, which catches a window used after it
// went under a dialog.
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documenteditorview.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedclock.h"
#include "temporarysettings.h"
#include "url.h"
#include "urldockwidget.h"
#include "urllistwidget.h"

using testing_support::ModalDriver;
using testing_support::ScopedClock;

namespace {

const int MY_ID = 5;
// View, update, export to PDF, print.
const int PERMISSIONS = 1 | 2 | 1024 | 2048;
const unsigned int SESSION_SECONDS = 300;

// One of the user's own documents, opened through a key of five minutes.
kvis::data::Document KeyedDocument()
{
    kvis::data::Document document;
    document.set_document_id(42);
    document.set_document_user_id(MY_ID);
    document.set_document_name("Notes");
    document.set_document_body("<p>The secret plan</p>");
    kvis::data::SecurityDescriptor& descriptor = *document.mutable_document_security_descriptor();
    descriptor.set_permissions(PERMISSIONS);
    descriptor.set_session_duration(SESSION_SECONDS);
    return document;
}

QAction* Action(DocumentEditorView* editor, const char* name)
{
    QString objectName = QLatin1String(name) + QStringLiteral("Action");
    objectName[0] = objectName[0].toLower();
    return editor->findChild<QAction*>(objectName);
}

QToolButton* DockButton(DocumentEditorView* editor, const char* name)
{
    return editor->urlDock()->findChild<QToolButton*>(QLatin1String(name));
}

// Plain words whose HTML is well over the largest body a save sends.
QString TooLongText()
{
    QString words(1100000, QLatin1Char('x'));
    for (int i = 63; i < words.size(); i += 64)
        words[i] = QLatin1Char(' ');
    return words;
}

QStringList VisibleWindows()
{
    QStringList shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()),
                                                     widget->windowTitle());
    return shown;
}

} // namespace

class EditorExpiryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        kvis::data::User user;
        user.set_user_id(MY_ID);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    void init() { m_settings = std::make_unique<testing_support::TemporarySettings>(); }

    void cleanup()
    {
        // A window that a failed row left behind must not count in the next.
        delete m_editor.data();
        m_settings.reset();
    }

    void theSessionEndsEveryDialogOfTheWindow_data()
    {
        QTest::addColumn<QString>("dialog");
        // Without a parent.
        QTest::newRow("print preview") << "print preview";
        QTest::newRow("options") << "options";
        QTest::newRow("excess-size box") << "excess-size box";
        QTest::newRow("add web link") << "add web link";
        QTest::newRow("edit web link") << "edit web link";
        // With the window or its pane as parent.
        QTest::newRow("find") << "find";
        QTest::newRow("export file dialog") << "export file dialog";
    }

    void theSessionEndsEveryDialogOfTheWindow()
    {
        QFETCH(QString, dialog);
        ScopedClock clock("2026-06-15 10:00:00");
        auto* editor = new DocumentEditorView(KeyedDocument());
        m_editor = editor;
        editor->show();

        const std::map<QString, std::function<void()>> open = {
            {"print preview", [editor] { Action(editor, "PrintPreview")->trigger(); }},
            {"options", [editor] { editor->optionsAction()->trigger(); }},
            {"excess-size box",
             [editor] {
                 editor->editor()->document()->setPlainText(TooLongText());
                 Action(editor, "Save")->trigger();
             }},
            {"add web link", [editor] { DockButton(editor, "addUrlToolButton")->click(); }},
            {"edit web link",
             [editor] {
                 emit editor->addUrl(Url(QStringLiteral("https://example.org/plan")));
                 auto* list = editor->urlDock()->findChild<UrlListWidget*>();
                 list->setCurrentRow(0);
                 DockButton(editor, "editUrlToolButton")->click();
             }},
            {"find", [editor] { Action(editor, "Find")->trigger(); }},
            {"export file dialog", [editor] { Action(editor, "ExportToPdfFile")->trigger(); }},
        };

        ModalDriver driver;
        bool endedByTheTick = false;
        QString shownInside;
        driver.answer([&](QWidget* modal) {
            shownInside = QLatin1String(modal->metaObject()->className());
            // The last tick before the key runs out.
            clock.advance(std::chrono::seconds(SESSION_SECONDS - 30));
            editor->receiveEvent(-3, 1, std::string());
            endedByTheTick = !modal->isVisible();
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            if (endedByTheTick || preview == nullptr)
                return;
            // Left open, the preview outlives the window's queued close; then
            // the user presses Print in it.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            preview->accept();
        });
        // The changed text asks its question at the close, which an expired
        // session cannot cancel.
        if (dialog == QLatin1String("excess-size box"))
            driver.answer<QMessageBox>([](QMessageBox* box) {
                if (QAbstractButton* discard = box->button(QMessageBox::Discard))
                    discard->click();
                else
                    box->reject();
            });

        open.at(dialog)();

        QVERIFY2(endedByTheTick, qPrintable(shownInside + QStringLiteral(" stayed open")));
        for (int i = 0; i < 5 && m_editor; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!m_editor);
        QVERIFY2(VisibleWindows().isEmpty(), qPrintable(VisibleWindows().join(QLatin1Char('\n'))));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(QLatin1Char('\n'))));
    }

private:
    QPointer<DocumentEditorView> m_editor;
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

QTEST_MAIN(EditorExpiryTest)
#include "editorexpiry_test.moc"
