/*
 * Fake view windows for the manager tests, with a process-wide journal of text lines and a
 * registry of every fake window made. Each FakeWindow registers itself on construction and logs
 * "<kind> <id> <what>" lines when shown or closed. Subclasses keep the data they were created with
 * and add lines for keys, shortcuts, opened folders and marked messages. Tests read the journal,
 * find windows by kind with Existing, and remove them with DeleteAll.
 */
#include "fakewindows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QShowEvent>

#include "abstractmainwindow.h"

namespace managertest {

namespace {

// Guarded pointers, so a window deleted elsewhere leaves a null entry instead of a dangling one;
// entries are removed only by DeleteAll.
QList<QPointer<FakeWindow>>& Made()
{
    static QList<QPointer<FakeWindow>> made;
    return made;
}

// Builds the format shared with the factories, e.g. "folderkeyring 4 close".
QString Line(const FakeWindow* window, const QString& what)
{
    return QStringLiteral("%1 %2 %3").arg(window->kind()).arg(window->id()).arg(what);
}

} // namespace

// One list for the whole test process, appended to by windows and factories alike and never
// cleared in this file.
QStringList& Journal()
{
    static QStringList journal;
    return journal;
}

// Plain prefix match: "console 1" also returns lines of console 12.
QStringList JournalLines(const QString& prefix)
{
    QStringList lines;
    for (const QString& line : Journal()) {
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}

FakeWindow::FakeWindow(const QString& kind, int id, QWidget* parent)
    : AbstractViewWindow(parent), m_kind(kind), m_id(id)
{
    Made().append(this);
}

FakeWindow::~FakeWindow() = default;

// True when anything is connected to this window's deliverRequest signal.
bool FakeWindow::linked() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&AbstractMainWindow::deliverRequest));
}

QList<FakeWindow*> FakeWindow::Existing(const QString& kind)
{
    QList<FakeWindow*> windows;
    // Skips destroyed windows and keeps creation order.
    for (const QPointer<FakeWindow>& window : Made()) {
        if (!window.isNull() && window->kind() == kind)
            windows.append(window.data());
    }
    return windows;
}

void FakeWindow::DeleteAll()
{
    // The registry is copied and cleared before deleting. A window destroyed together with an
    // earlier one, for example as its child, leaves a null pointer in the copy, and deleting null
    // does nothing.
    const QList<QPointer<FakeWindow>> made = Made();
    Made().clear();
    for (const QPointer<FakeWindow>& window : made)
        delete window.data();
}

void FakeWindow::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                              const std::string& event)
{
    // Codes and payloads go into two lists that share one index per event.
    m_events.append(qMakePair(majorEvcode, minorEvcode));
    m_eventPayloads.append(event);
}

bool FakeWindow::event(QEvent* event)
{
    // raise() announces itself to the window with this event.
    if (event->type() == QEvent::ZOrderChange)
        ++m_raised;
    return AbstractViewWindow::event(event);
}

void FakeWindow::closeEvent(QCloseEvent* event)
{
    // Logged before the base handler runs.
    Journal().append(Line(this, QStringLiteral("close")));
    AbstractViewWindow::closeEvent(event);
}

void FakeWindow::showEvent(QShowEvent* event)
{
    Journal().append(Line(this, QStringLiteral("show")));
    AbstractViewWindow::showEvent(event);
}

FakeDocumentEditorView::FakeDocumentEditorView(const kvis::data::Document& document,
                                               QWidget* parent)
    : FakeWindow(QStringLiteral("documenteditor"), document.document_id(), parent),
      m_document(document)
{
}

FakeDocumentKeyringView::FakeDocumentKeyringView(int documentId, const QString& documentName,
                                                 QWidget* parent)
    : FakeWindow(QStringLiteral("documentkeyring"), documentId, parent), m_name(documentName)
{
    // The factory emits this signal, so each key reaches noteKey below.
    connect(this, &FakeDocumentKeyringView::addDocumentKey, this,
            &FakeDocumentKeyringView::noteKey);
}

void FakeDocumentKeyringView::noteKey(const kvis::data::DocumentKey& key)
{
    const QString lastName = QString::fromStdString(key.document_key_user().user_last_name());
    m_keys.append(lastName);
    // Stays true only while every key so far arrived before the window was visible and before
    // deliverRequest had a receiver; once false it stays false.
    m_filledBeforeShown = m_filledBeforeShown && !isVisible() && !linked();
    Journal().append(Line(this, QStringLiteral("key ") + lastName));
}

FakeFolderKeyringView::FakeFolderKeyringView(int folderId, const QString& folderName,
                                             QWidget* parent)
    : FakeWindow(QStringLiteral("folderkeyring"), folderId, parent), m_name(folderName)
{
    connect(this, &FakeFolderKeyringView::addFolderKey, this, &FakeFolderKeyringView::noteKey);
}

void FakeFolderKeyringView::noteKey(const kvis::data::FolderKey& key)
{
    const QString lastName = QString::fromStdString(key.folder_key_user().user_last_name());
    m_keys.append(lastName);
    // Same rule as the document keyring.
    m_filledBeforeShown = m_filledBeforeShown && !isVisible() && !linked();
    Journal().append(Line(this, QStringLiteral("key ") + lastName));
}

FakeDocumentBrowserView::FakeDocumentBrowserView(int serial, QWidget* parent)
    : FakeWindow(QStringLiteral("documentbrowser"), serial, parent)
{
    connect(this, &FakeDocumentBrowserView::addFolderKeyShortcutItem, this,
            &FakeDocumentBrowserView::noteShortcut);
}

void FakeDocumentBrowserView::openFolderKey(const kvis::data::FolderKey& key)
{
    // Logs the key's folder id, not the key itself.
    Journal().append(
        Line(this, QStringLiteral("opens %1").arg(key.folder_key_folder().folder_id())));
}

void FakeDocumentBrowserView::noteShortcut(const kvis::data::FolderKey& key)
{
    Journal().append(
        Line(this, QStringLiteral("shortcut %1").arg(key.folder_key_folder().folder_id())));
}

FakeMessageBrowserView::FakeMessageBrowserView(int serial, QWidget* parent)
    : FakeWindow(QStringLiteral("messagebrowser"), serial, parent)
{
}

void FakeMessageBrowserView::handleOpenMessage(const kvis::data::Message& message)
{
    Journal().append(Line(this, QStringLiteral("marks %1").arg(message.message_id())));
}

// The kind comes from the factory, so one class serves both the message editor and the reader.
FakeMessageView::FakeMessageView(const QString& kind, const kvis::data::Message& message,
                                 QWidget* parent)
    : FakeWindow(kind, message.message_id(), parent), m_message(message)
{
}

} // namespace managertest
