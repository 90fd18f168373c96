#ifndef QUILLON_CLIENT_VIEW_KEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_KEYRINGVIEW_H

#include <optional>
#include <string>

#include <QAction>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "abstractviewwindow.h"
#include "changejudge.h"
#include "keyringedits.h"

class FailureNotice;
class OutOfDateBar;
class QCloseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The window that the document and the folder keyring share: the owner sees
// every key of one document or folder and edits them in place. It makes the
// common actions, walks the key rows of the concrete window's tree to save,
// revert, edit and delete them, and asks whether to save when a window with
// unsaved changes closes. What one row holds and every request and reply
// are RecordKeyringView's, over the kind of key; the texts are the concrete
// window's own.
class KeyringView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit KeyringView(QWidget* parent);
    ~KeyringView() override;

    // Some key has unsaved changes.
    bool isModified() const;
    FailureNotice* failureNotice() const { return m_failureNotice; }
    OutOfDateBar* outOfDateBar() const { return m_outOfDate; }

public slots:
    // Asks for new keys through the wizard and sends each.
    virtual void newKey() = 0;
    void revertKey();
    void revertAllKeys();
    void saveKey();
    void saveAllKeys();
    void setActiveHours();
    void setSessionDuration();
    void setExpirationDate();
    void setPasscode();
    void deleteKey();
    // Reads the whole keyring again; the rows show what the server holds
    // (edits the server does not hold stay, unsaved).
    virtual void refreshKeys() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

    // Puts the tree whose top-level rows are the keys in the middle of the
    // window and restores the window's place; called once by the concrete
    // window's constructor, before the menus are initialized.
    void setKeyPane(QTreeWidget* pane, const QString& caption);
    // The key row of the current item, or null.
    QTreeWidgetItem* currentKeyItem() const;
    // Stores the edited copy of the key in its row and sends it at once.
    void storeAndSave(QTreeWidgetItem* keyItem, const QVariant& key);
    // Asks the owner to confirm the deletion: true for Ok.
    bool confirmDeletion(const QString& title, const QString& question);
    // Remembers the outcome of a change to this keyring and says what became
    // of one that was not made: the refusal, or that nobody can tell, in
    // which case `reread` is whether the key could be read back afterwards.
    void reportOutcome(changes::Outcome outcome, const QString& refusal, bool reread);
    // Sends a key change request (nothing goes when it cannot be written) and
    // returns its outcome once the synchronous reply has been handled;
    // nothing when no reply came.
    template <class Request>
    std::optional<changes::Outcome> sendChange(common::Opcode majorOpcode, const Request& request)
    {
        std::string payload;
        if (!request.SerializeToString(&payload))
            return std::nullopt;
        QPointer<KeyringView> self(this);
        m_lastOutcome.reset();
        emit deliverRequest(majorOpcode, ChangeMinor, payload);
        return self ? m_lastOutcome : std::nullopt;
    }
    // Lets the View menu's toggles show and hide the pane's columns.
    template <class Pane>
    void connectViewActions(Pane* pane)
    {
        connect(m_viewPermissionsAction, &QAction::toggled, pane, &Pane::viewPermissionsToggled);
        connect(m_viewDaysAction, &QAction::toggled, pane, &Pane::viewDaysToggled);
        connect(m_viewMonthsAction, &QAction::toggled, pane, &Pane::viewMonthsToggled);
    }
    // The minor opcode of every key change.
    static constexpr common::Opcode ChangeMinor = common::tag::DEFAULT;

    // What the concrete window does with one key row.
    virtual bool isRowModified(QTreeWidgetItem* keyItem) const = 0;
    // Sends the row's edited key, when the window sends that row at all.
    virtual void saveRow(QTreeWidgetItem* keyItem) = 0;
    // Puts the row's saved key back in place of the edited one.
    virtual void revertRow(QTreeWidgetItem* keyItem) = 0;
    // Asks for `edit` through its wizard and, when accepted, stores and sends the key.
    virtual void editRow(QTreeWidgetItem* keyItem, keyringedits::Edit edit) = 0;
    // Confirms and sends the deletion of the row's key.
    virtual void deleteRow(QTreeWidgetItem* keyItem) = 0;
    // Looks up the changes whose answers were lost, before anything asks
    // whether to save them.
    virtual void settleHeldChanges() = 0;

    // Called in this order by the concrete window's constructor, which may
    // hide one with its own that first calls this one and then places the
    // window's own actions.
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeStandardToolBar();

    // New, whose texts the concrete window sets in its own context.
    QAction* m_newAction;
    QAction* m_revertAction;
    QAction* m_revertAllAction;
    QAction* m_saveAction;
    QAction* m_saveAllAction;
    QAction* m_closeAction;
    QAction* m_setActiveHoursAction;
    QAction* m_setSessionDurationAction;
    QAction* m_setExpirationDateAction;
    QAction* m_setPasscodeAction;
    QAction* m_deleteAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;

    FailureNotice* m_failureNotice;
    // Above the rows while the keyring could not be read again.
    OutOfDateBar* m_outOfDate = nullptr;

private:
    void editCurrentKey(keyringedits::Edit edit);

    std::optional<changes::Outcome> m_lastOutcome;

    QTreeWidget* m_keyPane = nullptr;
};

#endif
