/*
 * Helpers for the pane tests. TestBrowser builds the browser view and forwards the main pane's
 * four shortcut signals to the side pane's slots. Log turns each signal a watched pane emits into
 * a string, in the order the signals come. Find looks up a list item by its text. DropProbe,
 * installed as an event filter on a pane, copies what each drop carries before the pane handles
 * it. Watch a pane with Log or install the probe before the action under test, or nothing is
 * recorded.
 */
#ifndef QUILLON_TEST_PANETESTING_H
#define QUILLON_TEST_PANETESTING_H

// A browser on the template with the document browser's panes, and a log of
// what the panes tell their window, for the pane tests.
#include <string>

#include <QByteArray>
#include <QDropEvent>
#include <QEvent>
#include <QListWidget>
#include <QMimeData>
#include <QSplitter>
#include <QStringList>

#include "abstractbrowserview.h"
#include "mainpanelistwidget.h"
#include "sidepanelistwidget.h"

namespace documentviewtest {


// A browser as the document browser wires its panes: the main pane's
// shortcut signals feed the side pane.
class TestBrowser : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
{
public:
    // The base constructor has already made m_mainPane and m_sidePane by the time this body runs,
    // so the connections below see real panes.
    TestBrowser() : AbstractBrowserView(nullptr)
    {
        // Panes in one thread get direct connections, so the side pane changes inside the main
        // pane's emit, and a test can check it without running the event loop.
        connect(m_mainPane, &MainPaneListWidget::addFolderShortcutItem, m_sidePane,
                &SidePaneListWidget::addFolderShortcutItem);
        connect(m_mainPane, &MainPaneListWidget::addUserShortcutItem, m_sidePane,
                &SidePaneListWidget::addUserShortcutItem);
        connect(m_mainPane, &MainPaneListWidget::removeFolderShortcutItem, m_sidePane,
                &SidePaneListWidget::removeFolderShortcutItem);
        connect(m_mainPane, &MainPaneListWidget::renameFolderShortcutItem, m_sidePane,
                &SidePaneListWidget::renameFolderShortcutItem);
    }

    // The accessors hand the base class's panes and splitter to the tests, which drive them
    // directly.
    MainPaneListWidget* main() const { return m_mainPane; }
    SidePaneListWidget* side() const { return m_sidePane; }
    QSplitter* splitter() const { return m_splitter; }
};

// The order in which signals came, with the ids they carried.
class Log : public QStringList
{
public:
    // Each lambda appends while the signal is emitted, so entries keep emission order.
    // TestBrowser's connections were made first, so for a shortcut signal the side pane's slot
    // runs before its entry is logged.
    void watch(MainPaneListWidget* pane)
    {
        // This signal carries no object, so only its name is logged, without parentheses.
        QObject::connect(pane, &MainPaneListWidget::noItemSelected, [this] { *this << "noItemSelected"; });
        QObject::connect(pane, &MainPaneListWidget::folderItemSelected,
                         [this](const kvis::data::Folder& f) { note("folderItemSelected", f.folder_id()); });
        QObject::connect(pane, &MainPaneListWidget::documentItemSelected,
                         [this](const kvis::data::Document& d) { note("documentItemSelected", d.document_id()); });
        QObject::connect(pane, &MainPaneListWidget::addFolderShortcutItem,
                         [this](const kvis::data::Folder& f) { note("addFolderShortcutItem", f.folder_id()); });
        QObject::connect(pane, &MainPaneListWidget::addUserShortcutItem,
                         [this](const kvis::data::User& u) { note("addUserShortcutItem", u.user_id()); });
        // The side pane's openFolder is logged under the same name, so an entry does not show
        // which pane sent it.
        QObject::connect(pane, &MainPaneListWidget::openFolder,
                         [this](const kvis::data::Folder& f) { note("openFolder", f.folder_id()); });
        QObject::connect(pane, &MainPaneListWidget::openUser,
                         [this](const kvis::data::User& u) { note("openUser", u.user_id()); });
        QObject::connect(pane, &MainPaneListWidget::openDocument,
                         [this](const kvis::data::Document& d) { note("openDocument", d.document_id()); });
        QObject::connect(pane, &MainPaneListWidget::copyDocument,
                         [this](const kvis::data::Document& d) { note("copyDocument", d.document_id()); });
        QObject::connect(pane, &MainPaneListWidget::renameDocument,
                         [this](const kvis::data::Document& d) { note("renameDocument", d.document_id()); });
        QObject::connect(pane, &MainPaneListWidget::deleteFolder,
                         [this](const kvis::data::Folder& f) { note("deleteFolder", f.folder_id()); });
        QObject::connect(pane, &MainPaneListWidget::openFolderKeyring,
                         [this](const kvis::data::Folder& f) { note("openFolderKeyring", f.folder_id()); });
        // This signal carries the folder id itself rather than a folder.
        QObject::connect(pane, &MainPaneListWidget::removeFolderShortcutItem,
                         [this](int id) { note("removeFolderShortcutItem", id); });
        QObject::connect(pane, &MainPaneListWidget::renameFolderShortcutItem,
                         [this](const kvis::data::Folder& f) { note("renameFolderShortcutItem", f.folder_id()); });
        // moveDocument is overloaded, so qOverload picks the form with a target.
        QObject::connect(pane, qOverload<const kvis::data::Document&, int>(&MainPaneListWidget::moveDocument),
                         [this](const kvis::data::Document& d, int to) {
                             note("moveDocument", d.document_id(), to);
                             // Keeps the whole serialized document so a test can compare more than
                             // the id; each move replaces it.
                             moved = d.SerializeAsString();
                         });
        // The one-argument form is logged as "moveDocumentHere", so it can be told apart from a
        // move with a target.
        QObject::connect(pane, qOverload<const kvis::data::Document&>(&MainPaneListWidget::moveDocument),
                         [this](const kvis::data::Document& d) { note("moveDocumentHere", d.document_id()); });
        QObject::connect(pane, qOverload<const kvis::data::Folder&, int>(&MainPaneListWidget::moveFolder),
                         [this](const kvis::data::Folder& f, int to) { note("moveFolder", f.folder_id(), to); });
    }

    void watch(SidePaneListWidget* pane)
    {
        QObject::connect(pane, &SidePaneListWidget::folderShortcutItemSelected,
                         [this](const kvis::data::Folder& f) { note("folderShortcutItemSelected", f.folder_id()); });
        QObject::connect(pane, &SidePaneListWidget::openHomeFolder, [this] { *this << "openHomeFolder"; });
        QObject::connect(pane, &SidePaneListWidget::openFolder,
                         [this](const kvis::data::Folder& f) { note("openFolder", f.folder_id()); });
        // A group key carries no id, so the entry records only whether it serializes to nothing.
        QObject::connect(pane, &SidePaneListWidget::groupKeyItemSelected, [this](const kvis::data::GroupKey& k) {
            *this << (k.ByteSizeLong() == 0 ? "groupKeyItemSelected(empty)" : "groupKeyItemSelected");
        });
        QObject::connect(pane, &SidePaneListWidget::openHomeGroups, [this] { *this << "openHomeGroups"; });
        // This is logged as "sideMoveDocument" so it is not confused with the main pane's
        // moveDocument entries.
        QObject::connect(pane, &SidePaneListWidget::moveDocument, [this](const kvis::data::Document& d, int to) {
            note("sideMoveDocument", d.document_id(), to);
        });
    }

    // A target of -1 means none was given. For example, note("moveFolder", 3, 7) appends
    // "moveFolder(3,7)", and note("openFolder", 3) appends "openFolder(3)".
    void note(const char* name, int id, int to = -1)
    {
        *this << (to == -1 ? QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(id)
                           : QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(id).arg(to));
    }

    // Stays empty until the first two-argument moveDocument.
    std::string moved;
};

inline QListWidgetItem* Find(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    // Gives the first matching item when several match, or nullptr when none does.
    return found.isEmpty() ? nullptr : found.first();
}

// Catches what a drop carries before the pane handles it.
class DropProbe : public QObject
{
public:
    // Only Drop events are recorded, so the fields hold the last drop. Returning false lets every
    // event, drops included, go on to the pane.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Drop) {
            // The cast holds because a QEvent::Drop event is a QDropEvent.
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            formats = data->formats();
            // Gives an empty array when the drop has no data in this format.
            bytes = data->data(QStringLiteral("kvis/proto/Document"));
        }
        return false;
    }

    QStringList formats;
    QByteArray bytes;
};


} // namespace documentviewtest

#endif
