// The document browser's panes on the browser template: the main pane's items,
// signals and context menus, and the side pane's fixed entries and shortcuts.
// Real drags are panedrags_test's, what the drop rules decide droprules_test's.
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDrag>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractbrowserview.h"
#include "datarole.h"
#include "documentviewtesting.h"
#include "panetesting.h"
#include "itemtype.h"
#include "mainpanelistwidget.h"
#include "openwatch.h"
#include "registry.h"
#include "showntooltip.h"
#include "sidepanelistwidget.h"

using namespace documentviewtest;


// The translator is a member, so it stays alive for as long as the application holds it after
// installation. Each slot builds its own TestBrowser, so no pane state carries from one test to
// the next.
class PanesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase stops every test in the run. The catalogue is installed before
        // any pane is built, so the texts compared below are the translated ones.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        kvis::data::User user;
        user.set_user_id(5);
        user.set_user_folder_id(100);
        // The registry's user has folder id 100. The side pane's Home Folder entry carries that
        // id, as checked in theSidePaneStartsWithItsTwoFixedEntries, and
        // shortcutsAreMadeOnceAndSelectedWhenOpenedAgain renames that id.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    void theTemplatePutsTheSidePaneLeftOfTheMainPaneWhichTakesExtraWidth()
    {
        TestBrowser browser;
        browser.resize(900, 600);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QCOMPARE(browser.centralWidget(), static_cast<QWidget*>(browser.splitter()));
        QCOMPARE(browser.splitter()->orientation(), Qt::Horizontal);
        QCOMPARE(browser.splitter()->count(), 2);
        QCOMPARE(browser.splitter()->widget(0), static_cast<QWidget*>(browser.side()));
        QCOMPARE(browser.splitter()->widget(1), static_cast<QWidget*>(browser.main()));

        const int sideWidth = browser.side()->width();
        const int mainWidth = browser.main()->width();
        browser.resize(1200, 600);
        // Lets the resize be laid out before the widths are read again.
        QCoreApplication::processEvents();
        QCOMPARE(browser.side()->width(), sideWidth);
        // All 300 extra pixels of width go to the main pane: 900 to 1200 leaves the side pane's
        // width unchanged.
        QCOMPARE(browser.main()->width(), mainWidth + 300);
    }

    void itemsOfEveryKindAreListedOncePerIdentityInTheOrderAdded()
    {
        TestBrowser browser;
        MainPaneListWidget* pane = browser.main();
        pane->addFolderItem(Folder(7, "Plans", 1, "first"));
        pane->addDocumentItem(Document(8, "Memo", 1, "about it"));
        // Folder 7 is already listed, so this second add is dropped and the row keeps "Plans" and
        // "first".
        pane->addFolderItem(Folder(7, "Plans again", 1, "second"));
        pane->addUserItem(User(3, "Lovelace", "Ada"));
        // Empty names still give the "last, first" form, which is why this row reads ", ".
        pane->addUserItem(User(4, "", ""));
        pane->addGroupKeyItem(GroupKey(2, "Research"));
        pane->addGroupKeyItem(kvis::data::GroupKey());
        // A group key without a group has the null id, as the other one does.
        pane->addGroupKeyItem(kvis::data::GroupKey());
        pane->addDocumentItem(Document(8, "Memo again"));
        pane->addFolderKeyItem(FolderKey(20, "Shared"));
        pane->addDocumentKeyItem(DocumentKey(21, "Given"));

        // Eight rows from eleven adds: the repeats of folder 7, document 8 and the second null-id
        // group key are dropped.
        QCOMPARE(Texts(*pane), (QStringList{"Plans", "Memo", "Lovelace, Ada", ", ", "Research", "", "Shared", "Given"}));
        // Rows 3 and 5 are the nameless user and group key, which are not checked here. Only
        // folders and documents carry their description as a tooltip.
        const struct
        {
            int row;
            int type;
            int role;
            QString toolTip;
        } rows[] = {
            {0, FolderItem, FolderDataRole, "first"},  {1, DocumentItem, DocumentDataRole, "about it"},
            {2, UserItem, UserDataRole, ""},           {4, GroupKeyItem, GroupKeyDataRole, ""},
            {6, FolderKeyItem, FolderKeyDataRole, ""}, {7, DocumentKeyItem, DocumentKeyDataRole, ""},
        };
        for (const auto& r : rows) {
            QListWidgetItem* item = pane->item(r.row);
            QCOMPARE(item->type(), r.type);
            QVERIFY(item->data(r.role).isValid());
            QCOMPARE(item->toolTip(), r.toolTip);
            QVERIFY(!item->icon().isNull());
        }
        // The stored record is the one from the first add, not the dropped duplicate.
        QCOMPARE(pane->item(0)->data(FolderDataRole).value<kvis::data::Folder>().folder_name(), std::string("Plans"));
    }

    // A listing in id order joins without a look-up per row; whatever comes
    // after it still finds each document once.
    void eachDocumentIsListedOnceWhateverTheOrder()
    {
        struct Step
        {
            char op; // + add, - remove, u update, c clear
            int id;
            const char* name;
        };
        struct Case
        {
            const char* name;
            std::vector<Step> steps;
            QStringList texts;
        };
        // Trace of the second case: after 1, 2, 3 and the removal of 2, a new 2 is appended at the
        // end, and the repeat of 3 is dropped, which gives a, c, y.
        const Case cases[] = {
            {"an id of a listing in id order again",
             {{'+', 1, "a"}, {'+', 2, "b"}, {'+', 3, "c"}, {'+', 2, "x"}, {'+', 3, "y"}},
             {"a", "b", "c"}},
            {"a removal from a listing in id order",
             {{'+', 1, "a"}, {'+', 2, "b"}, {'+', 3, "c"}, {'-', 2, ""}, {'+', 2, "y"}, {'+', 3, "z"}},
             {"a", "c", "y"}},
            {"an update after a listing in id order",
             {{'+', 1, "a"}, {'+', 2, "b"}, {'+', 3, "c"}, {'u', 3, "z"}, {'u', 9, "n"}},
             {"a", "b", "z"}},
            {"ids out of order",
             {{'+', 5, "e"}, {'+', 3, "c"}, {'+', 5, "x"}, {'+', 4, "d"}, {'+', 3, "y"}, {'+', 6, "f"}},
             {"e", "c", "d", "f"}},
            {"the same ids after the pane was emptied",
             {{'+', 1, "a"}, {'+', 2, "b"}, {'c', 0, ""}, {'+', 2, "b2"}, {'+', 1, "a2"}, {'+', 2, "b3"}},
             {"b2", "a2"}},
        };
        for (const Case& c : cases) {
            TestBrowser browser;
            MainPaneListWidget* pane = browser.main();
            for (const Step& step : c.steps) {
                switch (step.op) {
                case '+': pane->addDocumentItem(Document(step.id, step.name, 1, "")); break;
                case '-': pane->removeDocumentItem(step.id); break;
                case 'u': pane->updateDocumentItem(Document(step.id, step.name, 1, "")); break;
                // Handles 'c'. Clearing forgets every id, so the last case lists b2 and a2 again,
                // and drops only the repeated 2.
                default: pane->clear(); break;
                }
            }
            // The case name is passed so that a failure says which sequence broke.
            QVERIFY2(Texts(*pane) == c.texts, c.name);
        }
    }

    // Rows have one height and the view measures one of them; a long name
    // further down, or one a rename makes longer, still shows whole.
    void longNamesAreNeverCut()
    {
        const std::string longName(120, 'W');
        struct Case
        {
            const char* name;
            void (*fill)(MainPaneListWidget*, const std::string&);
        };
        const Case cases[] = {
            {"a long document before a short one",
             [](MainPaneListWidget* pane, const std::string& name) {
                 pane->addDocumentItem(Document(2, name, 1, ""));
                 pane->addDocumentItem(Document(1, "A", 1, ""));
             }},
            {"a long user before a short one",
             [](MainPaneListWidget* pane, const std::string& name) {
                 pane->addUserItem(User(4, name, "D"));
                 pane->addUserItem(User(3, "B", "C"));
             }},
            {"a folder renamed to a long name",
             [](MainPaneListWidget* pane, const std::string& name) {
                 pane->addFolderItem(Folder(6, "F", 1, ""));
                 pane->addFolderItem(Folder(5, "E", 1, ""));
                 // The rows are laid out and measured before the rename, so the rename must make
                 // the pane measure again.
                 QCoreApplication::processEvents();
                 pane->renameFolderItem(Folder(6, name, 1, ""));
             }},
        };
        for (const Case& c : cases) {
            TestBrowser browser;
            browser.resize(400, 300);
            browser.show();
            QVERIFY(QTest::qWaitForWindowExposed(&browser));
            MainPaneListWidget* pane = browser.main();
            c.fill(pane, longName);
            QCoreApplication::processEvents();
            QVERIFY2(pane->uniformItemSizes(), c.name);
            // In each case the long entry is row 0: it is added first, or it is the renamed folder
            // 6.
            QListWidgetItem* longest = pane->item(0);
            const int textWidth = QFontMetrics(pane->font()).horizontalAdvance(longest->text());
            QVERIFY2(textWidth > pane->viewport()->width(), c.name);
            // The row is wider than its text, so the name is not cut. Its height matches a short
            // row's, which keeps uniform sizes valid.
            QVERIFY2(pane->visualItemRect(longest).width() > textWidth, c.name);
            QCOMPARE(pane->visualItemRect(longest).height(), pane->visualItemRect(pane->item(1)).height());
        }
    }

    void removingAFolderTakesWhatLiesInItAndItsShortcut()
    {
        TestBrowser browser;
        MainPaneListWidget* pane = browser.main();
        Log log;
        log.watch(pane);
        pane->addFolderItem(Folder(7, "Seven", 1));
        // Folder 70 and document 71 have parent 7, so removing folder 7 removes them too. Folder
        // 8's contents stay.
        pane->addFolderItem(Folder(70, "Inside seven", 7));
        pane->addFolderItem(Folder(8, "Eight", 1));
        pane->addDocumentItem(Document(71, "In seven", 7));
        pane->addDocumentItem(Document(81, "In eight", 8));
        // The shortcut that opening folder 7 left behind.
        pane->setCurrentItem(pane->item(0));
        // Opening the folder leaves a shortcut to it in the side pane.
        pane->openItem(pane->item(0));
        QVERIFY(Find(browser.side(), "Seven"));
        log.clear();

        pane->removeFolderItem(7);
        QCOMPARE(Texts(*pane), (QStringList{"Eight", "In eight"}));
        QCOMPARE(log.filter("Shortcut"), QStringList{"removeFolderShortcutItem(7)"});
        QVERIFY(!Find(browser.side(), "Seven"));

        // Nothing of it is remembered: it can be listed again, as can
        // everything after the window empties the pane.
        pane->addFolderItem(Folder(7, "Seven back", 1));
        pane->removeDocumentItem(81);
        QCOMPARE(Texts(*pane), (QStringList{"Eight", "Seven back"}));
        pane->clear();
        pane->addFolderItem(Folder(8, "Eight back", 1));
        pane->addDocumentItem(Document(81, "In eight back", 8));
        QCOMPARE(Texts(*pane), (QStringList{"Eight back", "In eight back"}));

        log.clear();
        // Folder 99 was never listed, yet the request to remove its shortcut is still sent.
        pane->removeFolderItem(99);
        QCOMPARE(log, QStringList{"removeFolderShortcutItem(99)"});
    }

    void renamingAndRedescribingChangeOnlyTheirOwnField()
    {
        TestBrowser browser;
        MainPaneListWidget* pane = browser.main();
        Log log;
        log.watch(pane);
        pane->addFolderItem(Folder(7, "Old", 3, "tip"));
        // Only the name is taken from the argument: the tooltip "tip" and parent 3 stay, as the
        // next lines check.
        pane->renameFolderItem(Folder(7, "New", 99, "other"));
        QCOMPARE(pane->item(0)->text(), QStringLiteral("New"));
        QCOMPARE(pane->item(0)->toolTip(), QStringLiteral("tip"));
        const auto stored = pane->item(0)->data(FolderDataRole).value<kvis::data::Folder>();
        QCOMPARE(stored.folder_parent_id(), 3);
        QCOMPARE(stored.folder_name(), std::string("New"));

        // The reverse case: only the tooltip changes, and the name "ignored" is not used.
        pane->redescribeFolderItem(Folder(7, "ignored", 99, "new tip"));
        QCOMPARE(pane->item(0)->text(), QStringLiteral("New"));
        QCOMPARE(pane->item(0)->toolTip(), QStringLiteral("new tip"));

        log.clear();
        // Renaming an unlisted folder leaves the list as it is, but still forwards the rename to
        // any shortcut.
        pane->renameFolderItem(Folder(8, "Unlisted"));
        QCOMPARE(Texts(*pane), QStringList{"New"});
        QCOMPARE(log, QStringList{"renameFolderShortcutItem(8)"});

        pane->addDocumentItem(Document(9, "Doc", 7, "d"));
        // A document update replaces the name, the tooltip and the folder id together.
        pane->updateDocumentItem(Document(9, "Doc 2", 8, "d2"));
        QCOMPARE(pane->item(1)->text(), QStringLiteral("Doc 2"));
        QCOMPARE(pane->item(1)->toolTip(), QStringLiteral("d2"));
        QCOMPARE(pane->item(1)->data(DocumentDataRole).value<kvis::data::Document>().document_folder_id(), 8);
    }

    // Descriptions are other users' words: resting the mouse on a folder, a
    // document or a folder's shortcut shows them as written, and nothing
    // they name is loaded.
    void toolTipsShowDescriptionsAsWrittenAndLoadNothing()
    {
        QTemporaryDir fixture;
        QVERIFY(fixture.isValid());
        // A real image file that the rich-text descriptions below point at. If a tip rendered them
        // as HTML, the file would be opened.
        const QString bait = fixture.filePath(QStringLiteral("bait.png"));
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(bait));
        testing_support::OpenWatch watch;
        // The fixture directory is watched, so any read of the bait file is recorded.
        QVERIFY(watch.watch(fixture.path(), QStringLiteral("fixture")));

        TestBrowser browser;
        browser.resize(900, 600);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        MainPaneListWidget* pane = browser.main();
        SidePaneListWidget* side = browser.side();
        const QString descriptions[] = {
            QStringLiteral("<img src=\"%1\"> plan").arg(bait),
            QStringLiteral("<b>bold</b> &amp; <i>more</i>"),
            QStringLiteral("<table background=\"%1\"><tr><td>cell</td></tr></table>").arg(bait),
            QStringLiteral("plain words"),
        };
        // Each round uses a new folder id, so opening it makes a new shortcut and does not
        // reselect an old one. The side pane keeps the shortcuts between rounds.
        int id = 10;
        for (const QString& description : descriptions) {
            ++id;
            pane->clear();
            pane->addFolderItem(Folder(id, "Plans", 1, description.toStdString()));
            pane->addDocumentItem(Document(id, "Memo", 1, description.toStdString()));
            pane->openItem(pane->item(0));
            // Opening made the new shortcut current, so currentItem is that round's shortcut.
            QListWidgetItem* shortcut = side->currentItem();
            QVERIFY(shortcut != nullptr);
            // The result is discarded here. The check after the tips expects nothing opened while
            // they were shown.
            watch.opened();
            const auto shown = [](QListWidget* list, QListWidgetItem* item) {
                return testing_support::ShownToolTip(list->viewport(), list->visualItemRect(item).center());
            };
            // The tip is the description exactly as written, markup included.
            QCOMPARE(shown(pane, pane->item(0)), description);
            QCOMPARE(shown(pane, pane->item(1)), description);
            QCOMPARE(shown(side, shortcut), description);
            QCOMPARE(watch.opened(), QStringList());
        }

        // A description changed later, in the pane and in the shortcut.
        const QString changed = QStringLiteral("<img src=\"%1\"><b>new</b>").arg(bait);
        pane->redescribeFolderItem(Folder(id, "Plans", 1, changed.toStdString()));
        side->redescribeFolderShortcutItem(Folder(id, "Plans", 1, changed.toStdString()));
        watch.opened();
        QCOMPARE(testing_support::ShownToolTip(side->viewport(), side->visualItemRect(side->currentItem()).center()),
                 changed);
        QCOMPARE(testing_support::ShownToolTip(pane->viewport(), pane->visualItemRect(pane->item(0)).center()),
                 changed);
        QCOMPARE(watch.opened(), QStringList());
    }

    // A name or a description may be a mebibyte long: a row and a tip show
    // its beginning and an ellipsis, and the record keeps it whole.
    void longNamesAndDescriptionsShowTheirBeginning()
    {
        TestBrowser browser;
        browser.resize(900, 600);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        MainPaneListWidget* pane = browser.main();
        const std::string name(1024 * 1024, 'n');
        const std::string description(1024 * 1024, 'd');
        const std::string marked = "<b>" + std::string(1024 * 1024, 'm') + "</b>";
        pane->addFolderItem(Folder(7, name, 1, description));
        pane->addDocumentItem(Document(8, "Memo", 1, marked));
        QCoreApplication::processEvents();

        // U+2026, the single-character ellipsis that ends a cut tip.
        const QChar ellipsis(0x2026);
        const struct
        {
            int row;
            QString tip;
        } rows[] = {
            {0, QString(1024, QLatin1Char('d')) + ellipsis},
            {1, QStringLiteral("<b>") + QString(1021, QLatin1Char('m')) + ellipsis},
        };
        for (const auto& r : rows) {
            const QRect rect = pane->visualItemRect(pane->item(r.row));
            // The row does not take the width of the full mebibyte name. The width is printed on
            // failure.
            QVERIFY2(rect.width() < 4096, qPrintable(QString::number(rect.width())));
            QCOMPARE(testing_support::ShownToolTip(pane->viewport(), QPoint(10, rect.center().y())), r.tip);
        }
        // The item text and the stored records keep the full mebibyte. Only the display is cut.
        QCOMPARE(pane->item(0)->text().size(), 1024 * 1024);
        QCOMPARE(pane->item(0)->data(FolderDataRole).value<kvis::data::Folder>().folder_name(), name);
        QCOMPARE(pane->item(1)->data(DocumentDataRole).value<kvis::data::Document>().document_description(), marked);
    }

    void openingAndSelectingTellTheWindowInOrder()
    {
        TestBrowser browser;
        QVERIFY(ShowWithAFolderADocumentAndAUser(browser));
        MainPaneListWidget* pane = browser.main();
        Log log;
        log.watch(pane);

        pane->setCurrentItem(pane->item(0));
        // Setting the current item reports the selection right away.
        QCOMPARE(log.takeLast(), QStringLiteral("folderItemSelected(7)"));
        const QPoint memo = pane->visualItemRect(pane->item(1)).center();
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, memo);
        QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, memo);
        // The double-click's press on the item that is already current adds no second selection
        // entry.
        QCOMPARE(log, (QStringList{"documentItemSelected(8)", "openDocument(8)"}));
        log.clear();
        pane->openItem(pane->item(0));
        pane->openItem(pane->item(2));
        // For both a folder and a user, the shortcut is made before the window is asked to open
        // the item.
        QCOMPARE(log, (QStringList{"addFolderShortcutItem(7)", "openFolder(7)", "addUserShortcutItem(3)", "openUser(3)"}));

        // A press on empty space clears the selection.
        pane->setCurrentItem(pane->item(0));
        log.clear();
        // The press lands near the bottom of the viewport, below the three rows.
        QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, QPoint(5, pane->viewport()->height() - 5));
        QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, QPoint(5, pane->viewport()->height() - 5));
        QCOMPARE(log, QStringList{"noItemSelected"});
        QVERIFY(pane->selectedItems().isEmpty());

        // The window's actions act on the single selected item only.
        log.clear();
        pane->copyItem();
        pane->setCurrentItem(pane->item(0));
        log.clear();
        // With a folder selected, copying sends nothing, which matches the folder's menu having no
        // Copy entry. Only the keyring request is logged.
        pane->copyItem();
        pane->openItemKeyring();
        QCOMPARE(log, QStringList{"openFolderKeyring(7)"});
    }

    void contextMenusOfferWhatTheSelectedKindAllows()
    {
        TestBrowser browser;
        QVERIFY(ShowWithAFolderADocumentAndAUser(browser));
        MainPaneListWidget* pane = browser.main();
        Log log;
        log.watch(pane);
        pane->addGroupKeyItem(GroupKey(2, "Research"));
        kvis::data::FolderKey noView = FolderKey(20, "Shared");
        noView.mutable_folder_key_security_descriptor()->set_permissions(64);
        pane->addFolderKeyItem(FolderKey(21, "Viewable"));
        pane->addDocumentKeyItem(DocumentKey(31, "Readable"));

        MenuAnswer menu;
        const auto rightClick = [pane](int row) {
            pane->setCurrentItem(pane->item(row));
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
            QApplication::sendEvent(pane->viewport(), &event);
        };
        // Rows here: 0 folder, 1 document, 2 user, 3 group key, 4 folder key, 5 document key.
        rightClick(1);
        QCOMPARE(menu.entries, (QStringList{"Open", "|", "Copy", "|", "Delete", "|", "Rename", "Redescribe", "|",
                                            "Open Keyring..."}));
        rightClick(0);
        QCOMPARE(menu.entries,
                 (QStringList{"Open", "|", "Delete", "|", "Rename", "Redescribe", "|", "Open Keyring..."}));
        rightClick(2);
        QCOMPARE(menu.entries, QStringList{"Open"});
        rightClick(3);
        QCOMPARE(menu.entries, QStringList{"Open"});
        rightClick(4);
        QCOMPARE(menu.entries, QStringList{"Open"});
        rightClick(5);
        QCOMPARE(menu.entries, QStringList{"Open"});

        // A chosen entry acts on the item that was selected.
        menu.choice = QStringLiteral("Rename");
        log.clear();
        rightClick(1);
        QCOMPARE(log.last(), QStringLiteral("renameDocument(8)"));
        menu.choice = QStringLiteral("Delete");
        rightClick(0);
        QCOMPARE(log.last(), QStringLiteral("deleteFolder(7)"));
        menu.choice = QStringLiteral("Open");
        rightClick(2);
        // Opening from the menu also makes the shortcut before the open request.
        QCOMPARE(log.mid(log.size() - 2), (QStringList{"addUserShortcutItem(3)", "openUser(3)"}));
        // Cleared so later menus are recorded and not answered.
        menu.choice.clear();

        // A key without view permission opens nothing: its menu is empty and
        // is not shown.
        pane->clear();
        kvis::data::DocumentKey hidden = DocumentKey(30, "Hidden");
        hidden.mutable_document_key_security_descriptor()->set_permissions(64);
        pane->addDocumentKeyItem(hidden);
        // Makes the key selectable, so rightClick can make it current. The missing menu then
        // depends only on its permissions.
        pane->item(0)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const int shown = menu.shown;
        rightClick(0);
        // The shown count did not change, so no menu appeared.
        QCOMPARE(menu.shown, shown);

        // Nothing selected: the window's enabled actions, or no menu.
        pane->clearSelection();
        // The pane finds the window's actions by object name. Only enabled ones are offered, so
        // the disabled "Document..." is left out.
        QAction* paste = new QAction(QStringLiteral("Paste"), &browser);
        paste->setObjectName(QStringLiteral("pasteItemAction"));
        QAction* newFolder = new QAction(QStringLiteral("Folder..."), &browser);
        newFolder->setObjectName(QStringLiteral("newFolderAction"));
        QAction* newDocument = new QAction(QStringLiteral("Document..."), &browser);
        newDocument->setObjectName(QStringLiteral("newDocumentAction"));
        newDocument->setEnabled(false);
        QContextMenuEvent empty(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(pane->viewport(), &empty);
        QCOMPARE(menu.entries, (QStringList{"Paste", "|", "Folder..."}));
        paste->setEnabled(false);
        newFolder->setEnabled(false);
        const int before = menu.shown;
        QApplication::sendEvent(pane->viewport(), &empty);
        // With every action disabled, no menu is shown at all.
        QCOMPARE(menu.shown, before);
    }

    void theSidePaneStartsWithItsTwoFixedEntries()
    {
        TestBrowser browser;
        SidePaneListWidget* side = browser.side();
        QCOMPARE(Texts(*side), (QStringList{"Home Folder", "Home Groups"}));
        QCOMPARE(side->item(0)->type(), int(HomeFolderItem));
        QCOMPARE(side->item(1)->type(), int(HomeGroupsItem));
        // The home entry carries the registry user's folder id, 100.
        QCOMPARE(side->item(0)->data(FolderDataRole).value<kvis::data::Folder>().folder_id(), 100);

        Log log;
        log.watch(side);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        for (int row : {0, 1})
            QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualItemRect(side->item(row)).center());
        // Each click reports the selection, then the open. The groups entry reports an empty group
        // key.
        QCOMPARE(log, (QStringList{"folderShortcutItemSelected(100)", "openHomeFolder", "groupKeyItemSelected(empty)",
                                   "openHomeGroups"}));
    }

    void shortcutsAreMadeOnceAndSelectedWhenOpenedAgain()
    {
        TestBrowser browser;
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        MainPaneListWidget* pane = browser.main();
        SidePaneListWidget* side = browser.side();
        pane->addFolderItem(Folder(7, "Plans", 1, "tip"));
        pane->openItem(pane->item(0));
        // Adding a shortcut directly also makes it current.
        side->addFolderShortcutItem(Folder(8, "Other"));
        QCOMPARE(side->currentItem()->text(), QStringLiteral("Other"));
        // Opened again under another name: the entry is selected, its text kept.
        pane->clear();
        pane->addFolderItem(Folder(7, "Renamed elsewhere", 1, "other tip"));
        // Folder 7 already has a shortcut, so no new one is made. The old one is selected, with
        // its text and tip from the first time.
        pane->openItem(pane->item(0));
        QCOMPARE(Texts(*side), (QStringList{"Home Folder", "Home Groups", "Plans", "Other"}));
        QCOMPARE(side->currentItem()->text(), QStringLiteral("Plans"));
        QCOMPARE(side->currentItem()->toolTip(), QStringLiteral("tip"));
        // Returns the current entry only when its type matches the one asked for, otherwise null.
        QCOMPARE(side->getSelectedListWidgetItemType(FolderItem), side->currentItem());
        QCOMPARE(side->getSelectedListWidgetItemType(UserItem), static_cast<QListWidgetItem*>(nullptr));

        // A rename reported by the main pane reaches the shortcut; the home
        // folder's entry keeps its own text.
        pane->renameFolderItem(Folder(7, "Final"));
        // Folder 100's rename does not reach the fixed Home Folder entry.
        pane->renameFolderItem(Folder(100, "Home renamed"));
        QCOMPARE(Texts(*side), (QStringList{"Home Folder", "Home Groups", "Final", "Other"}));

        // Moved away: the main pane removes the folder, and its shortcut goes.
        pane->removeFolderItem(7);
        QCOMPARE(Texts(*side), (QStringList{"Home Folder", "Home Groups", "Other"}));

        // Clicking a shortcut selects, then opens.
        Log log;
        log.watch(side);
        // After the removal, row 2 is the shortcut to folder 8.
        QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualItemRect(side->item(2)).center());
        QCOMPARE(log, (QStringList{"folderShortcutItemSelected(8)", "openFolder(8)"}));
    }

    void folderKeyShortcutsStayDisabledOnceInactive()
    {
        TestBrowser browser;
        SidePaneListWidget* side = browser.side();
        kvis::data::FolderKey off = FolderKey(30, "Off");
        off.mutable_folder_key_security_descriptor()->set_active(0xFFFFE);
        side->addFolderKeyShortcutItem(FolderKey(31, "On"));
        side->addFolderKeyShortcutItem(off);
        // Row 3 follows the two fixed entries and "On".
        QListWidgetItem* offEntry = side->item(3);
        QVERIFY(!(offEntry->flags() & Qt::ItemIsEnabled));
        // Adding a disabled entry does not take the selection from "On".
        QCOMPARE(side->currentItem()->text(), QStringLiteral("On"));

        kvis::data::FolderKey onAgain = FolderKey(30, "On again", 1);
        // The update stores the new record, with properties 1, but the entry stays disabled and
        // keeps its text. The add after it makes no second entry.
        side->updateFolderKeyShortcutItem(onAgain);
        side->addFolderKeyShortcutItem(onAgain);
        QVERIFY(!(offEntry->flags() & Qt::ItemIsEnabled));
        QCOMPARE(offEntry->text(), QStringLiteral("Off"));
        QCOMPARE(offEntry->data(FolderKeyDataRole).value<kvis::data::FolderKey>().folder_key_properties(), 1);
        // The other entry keeps its key.
        QCOMPARE(side->item(2)->data(FolderKeyDataRole).value<kvis::data::FolderKey>().folder_key_properties(), 0);
        QCOMPARE(Texts(*side), (QStringList{"Home Folder", "Home Groups", "On", "Off"}));
    }

    void theSidePaneIgnoresCursorKeysAndRightClicks()
    {
        TestBrowser browser;
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        SidePaneListWidget* side = browser.side();
        side->addFolderShortcutItem(Folder(7, "Plans"));
        side->setFocus();
        MenuAnswer menu;
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
            QTest::keyClick(side, key);
            QCOMPARE(side->currentItem()->text(), QStringLiteral("Plans"));
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(side->viewport(), &event);
        // The side pane accepts the event, so it does not pass to a parent, yet it shows no menu.
        QVERIFY(event.isAccepted());
        QCOMPARE(menu.shown, 0);
    }

private:
    // Shows the window first, then fills the main pane with folder 7, document 8 and user 3 in
    // rows 0 to 2. It returns whether the window was exposed, for the caller to verify.
    static bool ShowWithAFolderADocumentAndAUser(TestBrowser& browser)
    {
        browser.show();
        browser.main()->addFolderItem(Folder(7, "Plans"));
        browser.main()->addDocumentItem(Document(8, "Memo"));
        browser.main()->addUserItem(User(3, "Lovelace", "Ada"));
        return QTest::qWaitForWindowExposed(&browser);
    }

    // Lives as long as the test object, because the application keeps only a pointer to an
    // installed translator.
    QTranslator m_catalogue;
};

// Generates main(), which creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(PanesTest)
#include "panes_test.moc"
