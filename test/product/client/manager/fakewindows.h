#ifndef QUILLON_TEST_CLIENT_MANAGER_FAKEWINDOWS_H
#define QUILLON_TEST_CLIENT_MANAGER_FAKEWINDOWS_H

#include <string>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "abstractviewwindow.h"
#include "buscodes.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"

class QCloseEvent;
class QEvent;
class QShowEvent;

namespace managertest {

// What the fake windows and their factories did, one line each, in order:
// "<kind> <id> create", "<kind> <id> show", "<kind> <id> close" and the lines
// of the window operations below.
QStringList& Journal();
// The journal lines that start with the given text.
QStringList JournalLines(const QString& prefix);

// A top-level window of one kind that stands in for a real window of the
// client: it notes what happens to it and what reaches it on the bus.
class FakeWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    FakeWindow(const QString& kind, int id, QWidget* parent = nullptr);
    ~FakeWindow() override;

    QString kind() const { return m_kind; }
    int id() const { return m_id; }
    // How often raise() reached the window.
    int raised() const { return m_raised; }
    // The events that came up the bus to the window.
    QList<QPair<int, int>> events() const { return m_events; }
    QList<std::string> eventPayloads() const { return m_eventPayloads; }
    // Whether anything listens to the window's requests.
    bool linked() const;

    // The fakes of the kind that were made and are not deleted yet, in the
    // order they were made.
    static QList<FakeWindow*> Existing(const QString& kind);
    static void DeleteAll();

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_kind;
    int m_id;
    int m_raised = 0;
    QList<QPair<int, int>> m_events;
    QList<std::string> m_eventPayloads;
};

class FakeDocumentEditorView : public FakeWindow
{
    Q_OBJECT

public:
    explicit FakeDocumentEditorView(const kvis::data::Document& document,
                                    QWidget* parent = nullptr);
    kvis::data::Document* getDocument() { return &m_document; }

private:
    kvis::data::Document m_document;
};

// Both keyrings note each key as "<kind> <id> key <last name of the key's
// user>" and whether it came before the window was shown and linked.
class FakeDocumentKeyringView : public FakeWindow
{
    Q_OBJECT

public:
    FakeDocumentKeyringView(int documentId, const QString& documentName,
                            QWidget* parent = nullptr);
    int getDocumentId() const { return id(); }
    QString name() const { return m_name; }
    QStringList keys() const { return m_keys; }
    bool filledBeforeShown() const { return m_filledBeforeShown; }

signals:
    void addDocumentKey(const kvis::data::DocumentKey& key);

private slots:
    void noteKey(const kvis::data::DocumentKey& key);

private:
    QString m_name;
    QStringList m_keys;
    bool m_filledBeforeShown = true;
};

class FakeFolderKeyringView : public FakeWindow
{
    Q_OBJECT

public:
    FakeFolderKeyringView(int folderId, const QString& folderName, QWidget* parent = nullptr);
    int getFolderId() const { return id(); }
    QString name() const { return m_name; }
    QStringList keys() const { return m_keys; }
    bool filledBeforeShown() const { return m_filledBeforeShown; }

signals:
    void addFolderKey(const kvis::data::FolderKey& key);

private slots:
    void noteKey(const kvis::data::FolderKey& key);

private:
    QString m_name;
    QStringList m_keys;
    bool m_filledBeforeShown = true;
};

// Notes "documentbrowser <n> shortcut <folder id>" and
// "documentbrowser <n> opens <folder id>".
class FakeDocumentBrowserView : public FakeWindow
{
    Q_OBJECT

public:
    explicit FakeDocumentBrowserView(int serial, QWidget* parent = nullptr);

signals:
    void addFolderKeyShortcutItem(const kvis::data::FolderKey& key);

public slots:
    void openFolderKey(const kvis::data::FolderKey& key);

private slots:
    void noteShortcut(const kvis::data::FolderKey& key);
};

// Notes "messagebrowser <n> marks <message id>".
class FakeMessageBrowserView : public FakeWindow
{
    Q_OBJECT

public:
    explicit FakeMessageBrowserView(int serial, QWidget* parent = nullptr);
    void handleOpenMessage(const kvis::data::Message& message);
};

// The message editor ("messageeditor") and reader ("messagereader").
class FakeMessageView : public FakeWindow
{
    Q_OBJECT

public:
    FakeMessageView(const QString& kind, const kvis::data::Message& message,
                    QWidget* parent = nullptr);
    kvis::data::Message getMessage() const { return m_message; }

private:
    kvis::data::Message m_message;
};

} // namespace managertest

#endif
