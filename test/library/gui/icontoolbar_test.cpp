// The icon tool bar of the editor windows on a small library of the test's
// own (a few groups and sizes, one "26x24px" name): the boxes, the icon
// menu, and the ring of ten remembered icons.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "abstracttexteditorview.h"
#include "contenticons.h"

namespace {

// The resource prefix that every full icon path held in action data begins with.
const QString FOLDER = QStringLiteral(":/content/icons/default/");

// An editor view with its icon tool bar built, so the tests can reach its boxes and buttons by
// object name.
class IconWindow : public AbstractTextEditorView
{
public:
    IconWindow() { initializeIconToolBar(); }
};

// Finds a child by object name and aborts the whole run with qFatal when it is missing, so the
// tests never dereference a null widget.
template <class T>
T* Child(QObject* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

// Item texts in box order, so a whole box can be compared with one list.
QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Chooses an entry of a box as the user does.
void Choose(QComboBox* box, const QString& text)
{
    // setCurrentIndex alone does not emit activated, the signal Qt keeps for a user's choice.
    // Emitting activated by hand drives the window's handlers the way a real choice would.
    const int index = box->findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class IconToolBarTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh window that is shown, because the icon menu is filled when the tool
    // bar first shows. The three widgets are looked up once by name.
    void init()
    {
        m_window = std::make_unique<IconWindow>();
        m_window->show();
        m_groups = Child<QComboBox>(m_window.get(), QStringLiteral("IconGroup"));
        m_sizes = Child<QComboBox>(m_window.get(), QStringLiteral("IconSize"));
        m_selection = Child<QToolButton>(m_window.get(), QStringLiteral("IconSelection"));
    }

    // Destroying the window makes the next test start with an empty memory ring and default
    // choices.
    void cleanup() { m_window.reset(); }

    void aNewWindowStartsWithActionAt24px()
    {
        // The menu is read when the tool bar first shows, not before.
        IconWindow hidden;
        // Before the window is shown, the selection button has either no menu or an empty one.
        const QToolButton* unread = Child<QToolButton>(&hidden, QStringLiteral("IconSelection"));
        QVERIFY(unread->menu() == nullptr || unread->menu()->actions().isEmpty());
        hidden.show();
        QVERIFY(unread->menu() != nullptr && !unread->menu()->actions().isEmpty());

        // Sixteen groups with Action chosen; the last entry's data of 15 shows that item data
        // equals the index.
        QCOMPARE(m_groups->count(), 16);
        QCOMPARE(m_groups->currentText(), QStringLiteral("Action"));
        QCOMPARE(m_groups->itemData(15).toInt(), 15);
        QCOMPARE(Texts(m_sizes), QStringList({"18px", "24px", "48px"}));
        QCOMPARE(m_sizes->currentText(), QStringLiteral("24px"));
        // The default action is the first menu entry, "alpha", and its data holds the full path of
        // its 24px file.
        QCOMPARE(m_selection->defaultAction()->text(), QStringLiteral("alpha"));
        QCOMPARE(m_selection->defaultAction()->data().toString(),
                 FOLDER + QStringLiteral("action/svg/production/24px/ic_alpha_24px.svg"));
        // Six Action icons at 24px in the test's library; the button pops its menu from a side
        // arrow.
        QCOMPARE(m_selection->menu()->actions().size(), 6);
        QCOMPARE(m_selection->popupMode(), QToolButton::MenuButtonPopup);
        // All ten memory buttons start without an action.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(Child<QToolButton>(m_window.get(), QStringLiteral("IconMemory%1").arg(i))->defaultAction() == nullptr);
    }

    void aSecondWindowSharesTheIconsOfTheFirst()
    {
        // Read once per process: the second window's menu holds the very
        // icons of the first, and they still draw.
        IconWindow second;
        second.show();
        // Equal cache keys show that the second window's icons share the first window's icon data
        // rather than loading their own.
        const auto mine = m_selection->menu()->actions();
        const auto theirs = Child<QToolButton>(&second, QStringLiteral("IconSelection"))->menu()->actions();
        QCOMPARE(theirs.size(), mine.size());
        for (int i = 0; i < mine.size(); ++i) {
            QCOMPARE(theirs.at(i)->data(), mine.at(i)->data());
            QCOMPARE(theirs.at(i)->icon().cacheKey(), mine.at(i)->icon().cacheKey());
            // A non-null 24 by 24 pixmap shows that the shared icons can still be drawn from the
            // second window.
            QVERIFY(!theirs.at(i)->icon().pixmap(24, 24).isNull());
        }
    }

    void groupsAndSizes_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QString>("size");    // chosen after the group, "" for none
        QTest::addColumn<QStringList>("menu"); // the icon menu afterwards
        // Hardware offers only 24px and 48px, and no size is chosen after the group.
        QTest::newRow("Hardware") << "Hardware" << QStringList({"24px", "48px"}) << "" << QStringList({"keyboard"});
        QTest::newRow("Alert at 36px") << "Alert" << QStringList({"18px", "24px", "36px", "48px"}) << "36px"
                                       << QStringList({"error", "warning"});
        // A Device file named for 26x24px appears in the 24px menu as "signal wifi statusbar null
        // 26".
        QTest::newRow("the 26x24px name") << "Device" << QStringList({"18px", "24px", "48px"}) << ""
                                          << QStringList({"battery full", "signal wifi statusbar null 26"});
        QTest::newRow("Action at 48px") << "Action" << QStringList({"18px", "24px", "48px"}) << "48px"
                                        << QStringList({"alpha", "iota", "kappa"});
    }

    void groupsAndSizes()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, sizes);
        QFETCH(QString, size);
        QFETCH(QStringList, menu);
        // Another size first: a group always starts at 24px.
        Choose(m_sizes, QStringLiteral("18px"));
        Choose(m_groups, group);
        // Choosing a group rebuilds the size box with that group's sizes and resets it to 24px,
        // even though 18px was chosen before.
        QCOMPARE(Texts(m_sizes), sizes);
        QCOMPARE(m_sizes->currentText(), QStringLiteral("24px"));
        if (!size.isEmpty())
            Choose(m_sizes, size);
        QStringList shown;
        for (const QAction* action : m_selection->menu()->actions())
            shown << action->text();
        QCOMPARE(shown, menu);
        // The selection button's default action follows the first entry of the new menu.
        QCOMPARE(m_selection->defaultAction()->text(), menu.first());
    }

    void memoryIsARingOfTenDifferentIcons()
    {
        // The spy records one insertIcon emission per inserted icon, carrying its path.
        QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
        // Twelve different icons: the six at 24px, then 18px and 48px.
        QStringList paths;
        for (const char* size : {"24px", "18px", "48px"}) {
            Choose(m_sizes, QLatin1String(size));
            for (QAction* action : m_selection->menu()->actions()) {
                // The slot is invoked by name with the action, which makes the action the button's
                // default; the click then inserts it and stores it in memory.
                QMetaObject::invokeMethod(m_window.get(), "iconSelectionTriggered", Q_ARG(QAction*, action));
                m_selection->click();
                paths << action->data().toString();
                // Eleven icons are enough to fill the ten slots and wrap one past them, so the
                // loops stop there.
                if (paths.size() == 11)
                    break;
            }
            if (paths.size() == 11)
                break;
        }
        QCOMPARE(inserted.size(), 11);
        QCOMPARE(inserted.last().at(0).toString(), paths.last());
        auto held = [this](int number) {
            const QAction* action =
                Child<QToolButton>(m_window.get(), QStringLiteral("IconMemory%1").arg(number))->defaultAction();
            return action ? action->data().toString() : QString();
        };
        // The eleventh replaced the first; the same name at another size
        // ("alpha" at 18px) took a slot of its own.
        QCOMPARE(held(1), paths[10]);
        QCOMPARE(held(2), paths[1]);
        QCOMPARE(held(7), paths[6]);
        QVERIFY(paths[6].endsWith(QStringLiteral("ic_alpha_18px.svg")));
        // The tooltip names the beta icon at 24px with its prefix and size kept, unlike the
        // shortened menu text.
        QCOMPARE(Child<QToolButton>(m_window.get(), QStringLiteral("IconMemory2"))->toolTip(),
                 QStringLiteral("ic beta 24px"));

        // An icon already held by the fifth button: inserted, the ring stays.
        Choose(m_sizes, QStringLiteral("24px"));
        // The fifth 24px icon was inserted fifth, so slot 5 already holds it. Inserting it again
        // must emit once more but leave slots 5 and 2 as they were.
        QAction* fifth = m_selection->menu()->actions().at(4);
        QMetaObject::invokeMethod(m_window.get(), "iconSelectionTriggered", Q_ARG(QAction*, fifth));
        m_selection->click();
        QCOMPARE(inserted.size(), 12);
        QCOMPARE(held(5), paths[4]);
        QCOMPARE(held(2), paths[1]);

        // A memory button inserts its icon without moving the ring.
        Child<QToolButton>(m_window.get(), QStringLiteral("IconMemory7"))->click();
        QCOMPARE(inserted.size(), 13);
        QCOMPARE(inserted.last().at(0).toString(), paths[6]);
        QCOMPARE(held(2), paths[1]);
    }

    void anEmptyMemoryButtonInsertsNothing()
    {
        QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
        // The tenth slot is still empty in a fresh window, so the click emits nothing.
        Child<QToolButton>(m_window.get(), QStringLiteral("IconMemory10"))->click();
        QVERIFY(inserted.isEmpty());
    }

    void switchingTheActionsOffSwitchesTheIconBarOff()
    {
        // Turning the actions off must also disable the group and size boxes, the selection button
        // and all ten memory buttons.
        m_window->setActionsEnabled(false);
        QVERIFY(!m_groups->isEnabled());
        QVERIFY(!m_sizes->isEnabled());
        QVERIFY(!m_selection->isEnabled());
        for (int i = 1; i <= 10; ++i)
            QVERIFY(!Child<QToolButton>(m_window.get(), QStringLiteral("IconMemory%1").arg(i))->isEnabled());
    }

    void freeFunctionsRefuseValuesOutsideTheTables()
    {
        QComboBox box;
        box.addItem(QStringLiteral("stale"));
        // Group 16 is one past the last group (0 to 15). The box is cleared, stale entry included,
        // and stays empty.
        content::icons::InitIconSizeComboBox(&box, static_cast<content::icons::Group>(16));
        QCOMPARE(box.count(), 0);
        QToolButton button;
        // Hardware offers no 18px icons (only 24px and 48px, as groupsAndSizes shows), so no menu
        // is attached.
        content::icons::InitIconSelectionToolButton(&button, content::icons::Hardware, content::icons::Size18px);
        QVERIFY(button.menu() == nullptr);
        // The menu text drops the "ic_" prefix and the size with its extension, and turns
        // underscores into spaces.
        QCOMPARE(content::icons::CInitIconSelectionToolButton::MenuText(QStringLiteral("ic_folder_open_24px.svg")),
                 QStringLiteral("folder open"));
    }

private:
    // The window owns the three widgets below, so they are left dangling by cleanup until init
    // looks them up again.
    std::unique_ptr<IconWindow> m_window;
    QComboBox* m_groups = nullptr;
    QComboBox* m_sizes = nullptr;
    QToolButton* m_selection = nullptr;
};

} // namespace

QTEST_MAIN(IconToolBarTest)
#include "icontoolbar_test.moc"
