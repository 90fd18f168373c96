// A long session stays flat: the pictures the toolkit keeps in its pixmap
// cache for a window (its controls' arrows, its icons and swatches) are
// drawn for the first window of a kind and found again by every later one,
// so that a window opened, drawn and closed over and over puts nothing new
// there. The editor windows as they are made, the keyrings as the program
// opens them (the listing's reply on the bus of the program's application
// object), under the style the program installs.
#include <functional>
#include <string>
#include <utility>

#include <QApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractapplication.h"
#include "applicationcomponent.h"
#include "buscodes.h"
#include "consoleview.h"
#include "documenteditorview.h"
#include "keyfixtures.h"
#include "keyringview.h"
#include "message3.pb.h"
#include "messageeditorview.h"
#include "metatypes.h"
#include "pixmapcachewatch.h"
#include "registry.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "serviceconnector.h"
#include "temporarysettings.h"

namespace {

// Opens one window of a kind and gives it back shown; null when it did not open.
using Opener = std::function<QWidget*()>;

// The window opened, drawn as on a screen and closed; true when it opened
// and went.
bool OpenDrawClose(const Opener& open)
{
    QPointer<QWidget> window = open();
    if (window.isNull())
        return false;
    window->resize(1024, 768);
    QCoreApplication::processEvents();
    window->grab();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return window.isNull();
}

// The shown keyring, or null.
QWidget* ShownKeyring()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<KeyringView*>(window) != nullptr && window->isVisible())
            return window;
    }
    return nullptr;
}

std::pair<std::string, std::string> DocumentKeyring()
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(11);
    request.set_document_key_document_name("Welcome");
    kvis::data::SelectDocumentKeyReply reply;
    *reply.add_document_key() = keyfixtures::DocumentKey(11, 21, "Chen", "Wei");
    *reply.add_document_key() = keyfixtures::DocumentKey(11, 22, "Lovelace", "Ada", 0x803);
    return {request.SerializeAsString(), reply.SerializeAsString()};
}

std::pair<std::string, std::string> FolderKeyring()
{
    kvis::data::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(12);
    request.set_folder_key_folder_name("Reports");
    kvis::data::SelectFolderKeyReply reply;
    *reply.add_folder_key() = keyfixtures::FolderKey(12, 21, "Chen", "Wei");
    *reply.add_folder_key() = keyfixtures::FolderKey(12, 22, "Lovelace", "Ada");
    return {request.SerializeAsString(), reply.SerializeAsString()};
}

} // namespace

class WindowPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kvis::data::User owner;
        owner.set_user_id(7);
        owner.set_user_folder_id(3);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(owner);
    }

    void laterWindowsOfAKindPutNoPicturesInTheCache_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("document editor") << 0;
        QTest::newRow("message editor") << 1;
        QTest::newRow("document keyring") << 2;
        QTest::newRow("folder keyring") << 3;
    }

    void laterWindowsOfAKindPutNoPicturesInTheCache()
    {
        QFETCH(int, kind);
        testing_support::TemporarySettings settings;
        // The console the program's bus opens is the test's to delete, once
        // the bus has gone.
        const auto consoles = qScopeGuard([] {
            // Found first: deleting one deletes its own menus, which are
            // top-level widgets too.
            QList<QPointer<ConsoleView>> found;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* console = qobject_cast<ConsoleView*>(window))
                    found.append(console);
            }
            for (const QPointer<ConsoleView>& console : found)
                delete console.data();
        });
        // The program's bus and managers, which open a keyring on its listing.
        ApplicationComponent program;
        auto* service = program.findChild<ServiceConnector*>();
        QVERIFY(service != nullptr);
        Opener open;
        if (kind == 0) {
            kvis::data::Document document;
            document.set_document_id(1);
            document.set_document_user_id(7);
            document.set_document_name("Engine notes");
            document.set_document_body("<p>The analytical engine weaves algebraic patterns.</p>");
            document.mutable_document_security_descriptor()->set_permissions(0xFFF);
            open = [document]() -> QWidget* {
                auto* editor = new DocumentEditorView(document);
                editor->show();
                return editor;
            };
        } else if (kind == 1) {
            open = []() -> QWidget* {
                auto* editor = new MessageEditorView(kvis::data::Message(), nullptr);
                editor->show();
                return editor;
            };
        } else {
            const bool folder = kind == 3;
            // Named copies: a lambda may not take a structured binding.
            const auto listing = folder ? FolderKeyring() : DocumentKeyring();
            const auto request = listing.first;
            const auto reply = listing.second;
            const int major = folder ? common::op::SELECT_FOLDER_KEY : common::op::SELECT_DOCUMENT_KEY;
            const int minor = folder ? common::tag::FOLDER_KEYRING : common::tag::DOCUMENT_KEYRING;
            open = [=]() -> QWidget* {
                service->receiveReply(major, minor, request, 0, 0, reply);
                QWidget* keyring = ShownKeyring();
                auto* pane = keyring != nullptr ? keyring->findChild<QTreeWidget*>() : nullptr;
                return pane != nullptr && pane->topLevelItemCount() == 2 ? keyring : nullptr;
            };
        }
        // The first window draws what its kind needs, whatever windows of
        // other kinds drew before: the watch sees it.
        QPixmapCache::clear();
        {
            testing_support::PixmapCacheWatch first;
            QVERIFY(OpenDrawClose(open));
            QVERIFY(first.puts() > 0);
        }
        testing_support::PixmapCacheWatch later;
        for (int i = 0; i < 3; ++i)
            QVERIFY(OpenDrawClose(open));
        QVERIFY2(later.puts() == 0, qPrintable(later.keys().mid(0, 8).join(QLatin1Char('\n'))));
    }
};

// The application and its style as the program's start-up makes them.
int main(int argc, char** argv)
{
    AbstractApplication application(argc, argv);
    AbstractApplication::installStyle();
    WindowPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windowpictures_test.moc"
