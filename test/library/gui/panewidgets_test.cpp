// The pane bases, and the item types and data roles their items carry.
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidgetItem>
#include <QMetaType>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVariant>
#include <QWidget>

#include <google/protobuf/message.h>

#include "abstractmainpanelistwidget.h"
#include "abstractmainpanetreewidget.h"
#include "abstractsidepanelistwidget.h"
#include "abstractsidepanetreewidget.h"
#include "datarole.h"
#include "itemtype.h"
#include "metatypes.h"

namespace {

// The roles that hold records; an item holds at most the one its type names.
const int RECORD_ROLES[] = {FolderDataRole,      FolderKeyDataRole, DocumentDataRole,
                            DocumentKeyDataRole, GroupDataRole,     GroupKeyDataRole,
                            UserDataRole,        MessageDataRole,   MessageFolderDataRole,
                            UserGroupDataRole};

// Exposes m_parent, which the test expects to be the widget passed to the inherited constructor.
class ListPane : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    using AbstractMainPaneListWidget::AbstractMainPaneListWidget;
    QWidget* owner() const { return m_parent; }
};

// Exposes m_parent in the same way for a side-pane tree.
class TreePane : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    using AbstractSidePaneTreeWidget::AbstractSidePaneTreeWidget;
    QWidget* owner() const { return m_parent; }
};

// A record of each kind, told apart by a name or id of its own.
QVariant RecordFor(int type)
{
    // Home folders carry a Folder record and the messages root a MessageFolder record, like their
    // ordinary kinds. Any type without a case, such as HomeGroupsItem, gets an invalid QVariant,
    // which the record test rejects.
    switch (type) {
    case HomeFolderItem:
    case FolderItem: {
        kvis::data::Folder folder;
        folder.set_folder_name("Projects");
        return QVariant::fromValue(folder);
    }
    case FolderKeyItem: {
        kvis::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(11);
        return QVariant::fromValue(key);
    }
    case DocumentItem: {
        kvis::data::Document document;
        document.set_document_name("Budget");
        return QVariant::fromValue(document);
    }
    case DocumentKeyItem: {
        kvis::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(12);
        return QVariant::fromValue(key);
    }
    case GroupItem: {
        kvis::data::Group group;
        group.set_group_name("Auditors");
        return QVariant::fromValue(group);
    }
    case GroupKeyItem: {
        kvis::data::GroupKey key;
        key.mutable_group_key_group()->set_group_id(13);
        return QVariant::fromValue(key);
    }
    case UserItem: {
        kvis::data::User user;
        user.set_user_last_name("Okafor");
        return QVariant::fromValue(user);
    }
    case MessagesItem:
    case MessageFolderItem: {
        kvis::data::MessageFolder folder;
        folder.set_message_folder_id(14);
        return QVariant::fromValue(folder);
    }
    case UserGroupItem: {
        kvis::data::UserGroup group;
        group.set_user_group_name("Readers");
        return QVariant::fromValue(group);
    }
    }
    return QVariant();
}

// Every record type is a protobuf message; compare records by their bytes.
std::string Bytes(const QVariant& record)
{
    // constData points at the stored value, so the cast is meaningful only for the message types
    // RecordFor stores. The record test checks that the meta types match before it compares bytes.
    return static_cast<const google::protobuf::Message*>(record.constData())->SerializeAsString();
}

} // namespace

// Builds panes as children of a throwaway window and checks selection lookup, ownership, bus
// signal signatures, and how items store their records under data roles.
class PaneWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // The lookup returns an item only when exactly one is selected. The current item alone counts
    // for nothing, and an item with no record, such as Home Groups, is still returned.
    void selectedListItem_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing selected") << QList<int>{} << -1 << -1;
        QTest::newRow("current but not selected") << QList<int>{} << 1 << -1;
        QTest::newRow("one folder") << QList<int>{0} << 0 << 0;
        QTest::newRow("one item without a record") << QList<int>{1} << 1 << 1;
        QTest::newRow("two items") << QList<int>{0, 2} << 2 << -1;
        QTest::newRow("all three") << QList<int>{0, 1, 2} << 0 << -1;
    }
    void selectedListItem()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(int, expected);

        QWidget window;
        ListPane pane(&window);
        // Extended selection lets several items be selected at once, so the two-item and
        // three-item cases can occur.
        pane.setSelectionMode(QAbstractItemView::ExtendedSelection);
        QListWidgetItem* items[] = {new QListWidgetItem("Home Folder", &pane, HomeFolderItem),
                                    new QListWidgetItem("Home Groups", &pane, HomeGroupsItem),
                                    new QListWidgetItem("Okafor", &pane, UserItem)};
        // NoUpdate makes the item current without selecting it.
        if (current >= 0)
            pane.setCurrentItem(items[current], QItemSelectionModel::NoUpdate);
        for (int index : selected)
            items[index]->setSelected(true);

        QCOMPARE(pane.getSelectedListWidgetItem(), expected < 0 ? nullptr : items[expected]);
    }

    // Trees follow the same rule: one selected item is returned at any depth, while a parent
    // together with its child is two items, so nothing is returned.
    void selectedTreeItem_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing selected") << QList<int>{} << -1;
        QTest::newRow("one top-level item") << QList<int>{0} << 0;
        QTest::newRow("one nested item") << QList<int>{2} << 2;
        QTest::newRow("parent and child") << QList<int>{0, 2} << -1;
    }
    void selectedTreeItem()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, expected);

        QWidget window;
        TreePane pane(&window);
        pane.setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto* root = new QTreeWidgetItem(&pane, QStringList{"Messages"}, MessagesItem);
        auto* groups = new QTreeWidgetItem(&pane, QStringList{"My Groups"}, UserGroupItem);
        auto* child = new QTreeWidgetItem(root, QStringList{"Inbox"}, MessageFolderItem);
        QTreeWidgetItem* items[] = {root, groups, child};
        for (int index : selected)
            items[index]->setSelected(true);

        QCOMPARE(pane.getSelectedTreeWidgetItem(), expected < 0 ? nullptr : items[expected]);
    }

    void panesKeepTheirWindowAndSpeakTheBusSignatures()
    {
        QWidget window;
        ListPane list(&window);
        TreePane tree(&window);
        AbstractSidePaneListWidget sideList(&window);
        AbstractMainPaneTreeWidget mainTree(&window);
        // owner gives the parent recorded by the pane base, and it must agree with the Qt parent
        // widget.
        QCOMPARE(list.owner(), &window);
        QCOMPARE(tree.owner(), &window);
        QCOMPARE(list.parentWidget(), &window);
        QVERIFY(qobject_cast<AbstractPaneListWidget*>(&sideList) != nullptr);
        QVERIFY(qobject_cast<AbstractPaneTreeWidget*>(&mainTree) != nullptr);

        // A window may relay a pane's signals by the bus's own signatures.
        QVERIFY(QObject::connect(
            &list, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)), &tree,
            SLOT(receiveRequest(common::Opcode, common::Opcode, std::string))));
        // A connect by signature string returns false when no signal or slot with that exact
        // signature exists. Each check therefore fails if a pane declares its signal or slot with
        // other parameter types than the common:: names spelled here.
        QVERIFY(QObject::connect(
            &tree,
            SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode,
                                common::Ercode, std::string)),
            &list,
            SLOT(receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode,
                              common::Ercode, std::string))));
        QVERIFY(QObject::connect(
            &list, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)), &tree,
            SLOT(receiveEvent(common::Evcode, common::Evcode, std::string))));
    }

    // Each item type pairs with the role its record sits under. Home folders share FolderDataRole,
    // and the messages root shares MessageFolderDataRole.
    void itemsHoldTheirRecordUnderTheRoleTheirTypeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("role");
        QTest::newRow("home folder") << int(HomeFolderItem) << int(FolderDataRole);
        QTest::newRow("folder") << int(FolderItem) << int(FolderDataRole);
        QTest::newRow("folder key") << int(FolderKeyItem) << int(FolderKeyDataRole);
        QTest::newRow("document") << int(DocumentItem) << int(DocumentDataRole);
        QTest::newRow("document key") << int(DocumentKeyItem) << int(DocumentKeyDataRole);
        QTest::newRow("group") << int(GroupItem) << int(GroupDataRole);
        QTest::newRow("group key") << int(GroupKeyItem) << int(GroupKeyDataRole);
        QTest::newRow("user") << int(UserItem) << int(UserDataRole);
        QTest::newRow("messages root") << int(MessagesItem) << int(MessageFolderDataRole);
        QTest::newRow("message folder") << int(MessageFolderItem) << int(MessageFolderDataRole);
        QTest::newRow("user group") << int(UserGroupItem) << int(UserGroupDataRole);
    }
    void itemsHoldTheirRecordUnderTheRoleTheirTypeNames()
    {
        QFETCH(int, type);
        QFETCH(int, role);

        const QVariant record = RecordFor(type);
        QVERIFY(record.isValid());
        // A free-standing item with no view, since only its type and data are checked.
        QListWidgetItem item(QStringLiteral("entry"), nullptr, type);
        item.setData(role, record);

        QCOMPARE(item.type(), type);
        const QVariant back = item.data(role);
        // The same meta type and the same serialized bytes mean the record came back intact. The
        // non-empty check stops two default records from matching.
        QCOMPARE(back.metaType(), record.metaType());
        QCOMPARE(Bytes(back), Bytes(record));
        QVERIFY(!Bytes(back).empty());
        // No other record role may answer, since the role holding the record is the one the item's
        // type names.
        for (int other : RECORD_ROLES) {
            if (other != role)
                QVERIFY2(!item.data(other).isValid(), qPrintable(QString::number(other)));
        }
    }

    // An item that never got a folder gives an invalid variant. value<Folder>() on that variant
    // yields a default Folder whose name is empty.
    void itemWithoutARecordGivesNoFolder()
    {
        QListWidgetItem homeGroups(QStringLiteral("Home Groups"), nullptr, HomeGroupsItem);
        QVERIFY(!homeGroups.data(FolderDataRole).isValid());

        QListWidgetItem user(QStringLiteral("Okafor"), nullptr, UserItem);
        user.setData(UserDataRole, RecordFor(UserItem));
        QVERIFY(!user.data(FolderDataRole).isValid());
        QVERIFY(user.data(FolderDataRole).value<kvis::data::Folder>().folder_name().empty());
    }

    void groupsAreKnownByTheirQualifiedNames()
    {
        // After registration, looking up the qualified name must find the same meta type, so group
        // and user group values can be resolved by name.
        data::RegisterMetaTypes();
        QCOMPARE(QMetaType::fromName("kvis::data::Group"),
                 QMetaType::fromType<kvis::data::Group>());
        QCOMPARE(QMetaType::fromName("kvis::data::UserGroup"),
                 QMetaType::fromType<kvis::data::UserGroup>());
    }
};

int main(int argc, char** argv)
{
    // Uses its own main instead of QTEST_MAIN so that the platform defaults to offscreen when
    // unset, letting widgets run without a display, and the runtime folder points at a temporary
    // one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // runtime is declared before the application, so the folder is removed only after the
    // application is destroyed.
    QApplication application(argc, argv);
    PaneWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "panewidgets_test.moc"
