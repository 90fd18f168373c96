// The search dialogs and the restore wizard end to end: the whole client bus,
// started as the program starts it, the real log-on and the real dispatcher
// against the stand-in server on 127.0.0.1, the dialogs used as a user uses
// them. The document browser that opens the search dialogs is still to come,
// so the test opens them as it will.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QWizard>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractsearcheditor.h"
#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "e2econsole.h"
#include "cryptographer.h"
#include "dbid.h"
#include "deletedocumentrequest3.pb.h"
#include "folderdocumentsearchdialog.h"
#include "folderkeydocumentsearchdialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "messagesearchdialog.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "registry.h"
#include "restoredocumentwizard.h"
#include "scopedclock.h"
#include "searchtableview.h"
#include "seed.h"
#include "standinserver.h"
#include "temporarysettings.h"

using testing_support::ModalDriver;

namespace {

constexpr std::chrono::milliseconds LoweredTimeout(2000);

template <class T>
T* Child(QObject* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

const kvis::data::User& User()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

// One criteria row as a user fills it: subject, predicate, then the text
// (typed, left with Tab) or the date.
struct Criterion
{
    int subject;
    int predicate;
    QString text;
    QDate date;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Criterion>)

namespace {

void Fill(QDialog* dialog, const std::vector<Criterion>& criteria)
{
    // Typing needs the window that has the keyboard.
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
    SearchTableView* view = Child<SearchTableView>(dialog, QStringLiteral("searchTableView"));
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row >= view->model()->rowCount()) {
            // The "+" header adds a row.
            QHeaderView* header = view->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        }
        auto* editor = qobject_cast<AbstractSearchEditor*>(view->indexWidget(view->model()->index(row, 0)));
        if (!editor)
            qFatal("no editor on row %d", row);
        Child<QComboBox>(editor, QStringLiteral("subjectComboBox"))->setCurrentIndex(criteria[i].subject);
        Child<QComboBox>(editor, QStringLiteral("predicateComboBox"))->setCurrentIndex(criteria[i].predicate);
        if (criteria[i].date.isValid()) {
            Child<QDateEdit>(editor, QStringLiteral("dateEdit"))->setDate(criteria[i].date);
        } else {
            QLineEdit* text = Child<QLineEdit>(editor, QStringLiteral("textLineEdit"));
            text->setFocus();
            QTest::keyClicks(text, criteria[i].text);
            QTest::keyClick(text, Qt::Key_Tab);
        }
    }
}

QPushButton* Button(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    return Child<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(which);
}

QStringList Column(QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

void ClickRow(QTableWidget* table, const QString& name)
{
    const QList<QTableWidgetItem*> found = table->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(name));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(found.first()).center());
}

} // namespace

class SearchEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        MessageChannel::setTimeouts(LoweredTimeout, LoweredTimeout);
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // Deletions and the wizard's period are stamped by one clock, which
        // the test moves on between them.
        m_clock = std::make_unique<testing_support::ScopedClock>(
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        ConsoleWindowFactory::install(&m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
        QVERIFY(m_console->logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("Europe/Paris")));
        QVERIFY(m_console->isLoggedOn());
        m_home.set_folder_id(User().user_folder_id());
        m_home.set_folder_name("Demo");
    }

    void cleanup()
    {
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        ConsoleWindowFactory::install(nullptr);
        m_server.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void searchTheDemoTreeAndOpenTwoResults_data()
    {
        QTest::addColumn<std::vector<Criterion>>("criteria");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name equal") << std::vector<Criterion>{{0, 0, "Welcome", {}}} << false
                                    << QStringList{"Welcome"};
        QTest::newRow("name like, subfolders") << std::vector<Criterion>{{0, 2, "%report", {}}} << true
                                               << QStringList{"Quarterly report", "Annual report"};
        QTest::newRow("name like, home only") << std::vector<Criterion>{{0, 2, "%report", {}}} << false
                                              << QStringList{};
        QTest::newRow("content, subfolders") << std::vector<Criterion>{{1, 0, "review", {}}} << true
                                             << QStringList{"Annual report"};
        QTest::newRow("created from today, or any name like R%")
            << std::vector<Criterion>{{2, 5, "", QDate::currentDate()}, {0, 2, "R%", {}}} << false
            << QStringList{"Welcome", "Read me"};
    }

    void searchTheDemoTreeAndOpenTwoResults()
    {
        QFETCH(std::vector<Criterion>, criteria);
        QFETCH(bool, subfolders);
        QFETCH(QStringList, found);
        const bool any = criteria.size() > 1;
        FolderDocumentSearchDialog dialog(m_home, m_console);
        ModalDriver driver;
        QStringList listed;
        driver.answer<FolderDocumentSearchDialog>([&](FolderDocumentSearchDialog* shown) {
            Fill(shown, criteria);
            if (subfolders)
                QTest::mouseClick(Child<QCheckBox>(shown, QStringLiteral("searchSubfoldersCheckBox")), Qt::LeftButton);
            if (any)
                QTest::mouseClick(Child<QRadioButton>(shown, QStringLiteral("anyRadioButton")), Qt::LeftButton);
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            listed = Column(table, 0);
            if (table->rowCount() >= 2 && found.size() >= 2) {
                ClickRow(table, found[0]);
                ClickRow(table, found[1]);
                QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
            } else {
                QTest::mouseClick(Button(shown, QDialogButtonBox::Close), Qt::LeftButton);
            }
        });
        const int result = dialog.exec();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        listed.sort();
        QStringList expected = found;
        expected.sort();
        QCOMPARE(listed, expected);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search for Documents in 'Home Folder'"));
        if (found.size() < 2) {
            QCOMPARE(result, int(QDialog::Rejected));
            return;
        }
        QCOMPARE(result, int(QDialog::Accepted));
        const kvis::data::Documents opened = dialog.selectedDocuments();
        QCOMPARE(opened.document_size(), 2);
        QStringList names;
        for (const auto& document : opened.document()) {
            names << QString::fromStdString(document.document_name());
            QVERIFY(!document.document_body().empty());
        }
        QCOMPARE(names, found.mid(0, 2));
    }

    // Ada gave the demo user a key to her folder "Papers" (the seed).
    void searchThroughAnotherUsersFolderKeyAndOpenAKey()
    {
        const auto papers = m_server->store().query("SELECT folder_id FROM folders WHERE folder_name = 'Papers'");
        QCOMPARE(papers.size(), std::size_t(1));
        kvis::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(std::stoi(papers[0][0]));
        key.mutable_folder_key_folder()->set_folder_name("Papers");
        FolderKeyDocumentSearchDialog dialog(key, m_console);
        ModalDriver driver;
        QStringList listed;
        driver.answer<FolderKeyDocumentSearchDialog>([&](FolderKeyDocumentSearchDialog* shown) {
            Fill(shown, {{0, 2, "Note%", {}}});
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            listed = Column(table, 0);
            ClickRow(table, QStringLiteral("Note G"));
            QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(listed, QStringList{"Note G"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search for Documents in 'Papers'"));
        const kvis::data::DocumentKeys keys = dialog.selectedDocumentKeys();
        QCOMPARE(keys.document_key_size(), 1);
        QCOMPARE(keys.document_key(0).document_key_document().document_name(), std::string("Note G"));
        QVERIFY(keys.document_key(0).has_document_key_security_descriptor());
        QCOMPARE(keys.document_key(0).document_key_user().user_id(), m_demoId);
    }

    // Ada and Brook each wrote to the demo user (the seed); both subjects
    // start alike, so only the sender tells them apart.
    void searchMessagesBySubjectAndSenderAndOpenOne()
    {
        MessageSearchDialog dialog(User().user_message_folder_id(), User().user_id(), m_console);
        ModalDriver driver;
        QStringList senders;
        QStringList subjects;
        driver.answer<MessageSearchDialog>([&](MessageSearchDialog* shown) {
            Fill(shown, {{1, 2, "Notes on%", {}}, {0, 2, "Lovelace%", {}}});
            QTest::mouseClick(Button(shown, QDialogButtonBox::Apply), Qt::LeftButton);
            QTableWidget* table = Child<QTableWidget>(shown, QStringLiteral("resultTableWidget"));
            senders = Column(table, 0);
            subjects = Column(table, 1);
            ClickRow(table, QStringLiteral("Notes on the engine"));
            QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search for Messages"));
        QCOMPARE(subjects, QStringList{"Notes on the engine"});
        QCOMPARE(senders, QStringList{"Lovelace, Ada Augusta"});
        const kvis::data::Messages opened = dialog.selectedMessages();
        QCOMPARE(opened.message_size(), 1);
        QCOMPARE(opened.message(0).message_body(), std::string("<p>The engine might compose music.</p>"));
        QCOMPARE(opened.message(0).message_sender().user_first_name(), std::string("Ada"));
    }

    // Deleted in the browser (the request it sends), restored from the Tools
    // menu into its old folder; the seed's deleted draft into a chosen
    // folder; and a restore into a folder that holds the name refused.
    void deleteThenRestoreFromTheToolsMenu()
    {
        const auto readMe = m_server->store().query("SELECT document_id FROM documents WHERE document_name = 'Read me'");
        QCOMPARE(readMe.size(), std::size_t(1));
        kvis::data::DeleteDocumentRequest remove;
        remove.set_document_id(std::stoi(readMe[0][0]));
        remove.set_document_name("Read me");
        emit m_console->deliverRequest(7, 1, remove.SerializeAsString());
        QVERIFY(m_server->store().query("SELECT 1 FROM documents WHERE document_name = 'Read me'").empty());

        restore(QStringLiteral("Read me"), QString());
        QCOMPARE(m_console->statusBar()->currentMessage(), QStringLiteral("The document 'Read me' was restored."));
        QCOMPARE(m_server->store().query("SELECT document_folder_id FROM documents WHERE document_name = 'Read me'"),
                 standin::Store::Rows({{std::to_string(m_home.folder_id())}}));

        restore(QStringLiteral("Old draft"), QStringLiteral("Reports"));
        QCOMPARE(m_console->statusBar()->currentMessage(), QStringLiteral("The document 'Old draft' was restored."));
        const auto reports = m_server->store().query("SELECT folder_id FROM folders WHERE folder_name = 'Reports'");
        QCOMPARE(m_server->store().query("SELECT document_folder_id, document_body FROM documents"
                                         " WHERE document_name = 'Old draft'"),
                 standin::Store::Rows({{reports[0][0], "<p>The second draft.</p>"}}));

        // "Read me" is back in the home folder: its old record cannot go there.
        m_console->statusBar()->clearMessage();
        const QString refusal = restore(QStringLiteral("Read me"), QString(), true);
        QCOMPARE(refusal, QStringLiteral("The selected folder already contains a document with the same name as"
                                         " the name of the document to be restored."));
        QVERIFY(m_console->statusBar()->currentMessage().isEmpty());
        QCOMPARE(m_server->store().query("SELECT count(*) FROM documents WHERE document_name = 'Read me'"),
                 standin::Store::Rows({{"1"}}));
    }

private:
    // Runs the wizard from the Tools menu for the deleted document `name`,
    // into its old folder or into the subfolder of home named `folder`.
    // With `refused`, answers the warning, cancels and returns its text.
    QString restore(const QString& name, const QString& folder, bool refused = false)
    {
        QAction* action = nullptr;
        for (QAction* menu : m_console->menuBar()->actions()) {
            if (!menu->menu() || menu->text().remove('&') != QStringLiteral("Tools"))
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->objectName() == QStringLiteral("restoreDocumentAction"))
                    action = item;
            }
        }
        if (!action)
            qFatal("no Restore Document in the Tools menu");
        m_clock->advance(std::chrono::minutes(1));
        ModalDriver driver;
        QString warning;
        driver.answer<RestoreDocumentWizard>([&](RestoreDocumentWizard* wizard) {
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QTableWidget* documents = Child<QTableWidget>(wizard, QStringLiteral("documentsTableWidget"));
            ClickRow(documents, name);
            if (!folder.isEmpty()) {
                QRadioButton* selected = Child<QRadioButton>(wizard, QStringLiteral("selectedFolderRadioButton"));
                // On the indicator: the button is wider than its text.
                QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(8, selected->height() / 2));
                QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
                QListWidget* folders = Child<QListWidget>(wizard, QStringLiteral("folderListWidget"));
                const auto items = folders->findItems(folder, Qt::MatchExactly);
                if (items.isEmpty())
                    qFatal("no folder %s", qPrintable(folder));
                QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(items.first()).center());
            }
            if (refused) {
                // A driver of its own: the outer one is busy answering the wizard.
                ModalDriver inner;
                inner.answer<QMessageBox>([&warning](QMessageBox* box) {
                    warning = box->text();
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                });
                QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
                QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
                return;
            }
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        action->trigger();
        if (driver.pending() != 0 || !driver.unexpected().isEmpty())
            qWarning("%s", qPrintable(driver.unexpected().join('\n')));
        return warning;
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    E2eConsoleFactory m_factory;
    QPointer<E2eConsole> m_console;
    kvis::data::Folder m_home;
    int m_demoId = 0;
};

QTEST_MAIN(SearchEndToEndTest)
#include "search_e2e_test.moc"
