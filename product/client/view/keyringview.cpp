/*
 * Builds the actions shared by the document and folder keyring windows and wires them to slots.
 * Each slot finds the key row, the top-level item of the pane, and hands it to the concrete
 * window's saveRow, revertRow, editRow or deleteRow. The constructor creates every action in its
 * menu, and the initialize* methods then add separators, tips and the toolbar. setKeyPane must
 * have installed the tree before any slot or isModified runs, since both read m_keyPane.
 * reportOutcome records each change's outcome in m_lastOutcome, which sendChange returns after
 * emitting its request. Closing first settles held changes and only then asks whether to save.
 */
#include "keyringview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <QStatusBar>
#include <QToolBar>
#include <QList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "changeretry.h"
#include "failurenotice.h"
#include "keylisting.h"
#include "keyringtree.h"
#include "linguist.h"
#include "messagedispatcher.h"
#include "outofdatebar.h"
#include "plainmessagebox.h"
#include "settings.h"
#include "sharedicon.h"

namespace {

// Makes an action owned by `parent`, with the shared icon only when `icon` is non-null, and
// appends it to `menu`. Each menu therefore lists its actions in the order the constructor's
// initializers create them. The menus are the base window's and are read here after its
// constructor has run.
QAction* NewAction(QObject* parent, QMenu* menu, const char* icon, const QString& text,
                   const char* objectName)
{
    QAction* action = icon != nullptr ? new QAction(SharedIcon(QLatin1String(icon)), text, parent)
                                      : new QAction(text, parent);
    action->setObjectName(QLatin1String(objectName));
    menu->addAction(action);
    return action;
}

} // namespace

// New is created with an empty text because the concrete window sets it. The File menu receives
// New, Revert, RevertAll, Save, SaveAll and Close in that order. The three View toggles are left
// unconnected here, since connectViewActions binds them to the pane.
KeyringView::KeyringView(QWidget* parent)
    : AbstractViewWindow(parent),
      m_newAction(NewAction(this, m_fileMenu, ":icons/32x32/key_add.png", QString(), "newAction")),
      m_revertAction(NewAction(this, m_fileMenu, nullptr, Linguist::tr("Revert"), "revertAction")),
      m_revertAllAction(
          NewAction(this, m_fileMenu, nullptr, Linguist::tr("RevertAll"), "revertAllAction")),
      m_saveAction(NewAction(this, m_fileMenu, ":icons/32x32/floppy_disk.png", Linguist::tr("Save"),
                             "saveAction")),
      m_saveAllAction(NewAction(this, m_fileMenu, ":icons/32x32/floppy_disks.png",
                                Linguist::tr("SaveAll"), "saveAllAction")),
      m_closeAction(NewAction(this, m_fileMenu, nullptr, Linguist::tr("Close"), "closeAction")),
      m_setActiveHoursAction(NewAction(this, m_editMenu, ":icons/32x32/clock.png",
                                       Linguist::tr("SetActiveHours"), "setActiveHoursAction")),
      m_setSessionDurationAction(NewAction(this, m_editMenu, ":icons/32x32/stopwatch.png",
                                           Linguist::tr("SetSessionDuration"),
                                           "setSessionDurationAction")),
      m_setExpirationDateAction(NewAction(this, m_editMenu, ":icons/32x32/hourglass.png",
                                          Linguist::tr("SetExpirationDate"),
                                          "setExpirationDateAction")),
      m_setPasscodeAction(NewAction(this, m_editMenu, ":icons/32x32/lock3.png",
                                    Linguist::tr("SetPasscode"), "setPasscodeAction")),
      m_deleteAction(NewAction(this, m_editMenu, ":icons/32x32/key_delete.png",
                               Linguist::tr("Delete"), "deleteAction")),
      m_viewMonthsAction(NewAction(this, m_viewMenu, ":icons/32x32/calendar.png",
                                   Linguist::tr("ViewMonths"), "viewMonthsAction")),
      m_viewDaysAction(NewAction(this, m_viewMenu, ":icons/32x32/calendar_7.png",
                                 Linguist::tr("ViewDays"), "viewDaysAction")),
      m_viewPermissionsAction(NewAction(this, m_viewMenu, ":icons/32x32/checkbox.png",
                                        Linguist::tr("ViewPermissions"), "viewPermissionsAction")),
      m_aboutAction(NewAction(this, m_helpMenu, nullptr, Linguist::tr("AboutKVIS"), "aboutAction"))
{
    // ShowUntilMade in the wizard factory finds this notice with findChild on the wizard's parent
    // window, which searches grandchildren too.
    m_failureNotice = new FailureNotice(m_statusBar);
    connect(m_newAction, &QAction::triggered, this, &KeyringView::newKey);
    connect(m_revertAction, &QAction::triggered, this, &KeyringView::revertKey);
    connect(m_revertAllAction, &QAction::triggered, this, &KeyringView::revertAllKeys);
    connect(m_saveAction, &QAction::triggered, this, &KeyringView::saveKey);
    connect(m_saveAllAction, &QAction::triggered, this, &KeyringView::saveAllKeys);
    // Close goes through QWidget::close, so it meets the same save question in closeEvent as the
    // title bar's close button.
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_setActiveHoursAction, &QAction::triggered, this, &KeyringView::setActiveHours);
    connect(m_setSessionDurationAction, &QAction::triggered, this,
            &KeyringView::setSessionDuration);
    connect(m_setExpirationDateAction, &QAction::triggered, this, &KeyringView::setExpirationDate);
    connect(m_setPasscodeAction, &QAction::triggered, this, &KeyringView::setPasscode);
    connect(m_deleteAction, &QAction::triggered, this, &KeyringView::deleteKey);
    connect(m_aboutAction, &QAction::triggered, this, &KeyringView::helpAbout);
    // Only the File, Edit and View menus are listed, so About in the Help menu keeps the
    // platform's default icon visibility.
    for (QMenu* menu : {m_fileMenu, m_editMenu, m_viewMenu}) {
        for (QAction* action : menu->actions())
            action->setIconVisibleInMenu(true);
    }
}

KeyringView::~KeyringView() = default;

void KeyringView::closeEvent(QCloseEvent* event)
{
    // A key whose change was made after all is no unsaved change: asked
    // about, it would be sent again.
    QPointer<KeyringView> self(this);
    settleHeldChanges();
    if (!self)
        return;
    // With no modified key row, the window closes without asking.
    if (!isModified()) {
        event->accept();
        return;
    }
    QMessageBox question(this);
    question.setWindowTitle(QApplication::applicationName());
    question.setText(QStringLiteral("%1%2").arg(Linguist::tr("DoYouWantToSaveYourChanges"),
                                                Linguist::tr("QuestionMark")));
    question.setIcon(QMessageBox::NoIcon);
    question.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Save);
    // Every answer other than Save or Discard, including Escape, falls to the default branch and
    // keeps the window open.
    switch (question.exec()) {
    case QMessageBox::Save:
        // The replies have come back through the bus by now: a refused key is
        // still modified and keeps the window open.
        saveAllKeys();
        if (isModified())
            event->ignore();
        else
            event->accept();
        break;
    // Discard closes with the edited copies unsent; nothing is reverted first.
    case QMessageBox::Discard:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

// The caption carries the server name from MessageDispatcher. The size and point passed to the
// geometry restore are 640 by 480 at (64, 48).
void KeyringView::setKeyPane(QTreeWidget* pane, const QString& caption)
{
    m_keyPane = pane;
    setWindowCaption(caption, QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/keys.png")));
    setCentralWidget(OutOfDateBar::frameAbove(pane, m_outOfDate));
    // The refresh connection is made only after frameAbove, using whatever m_outOfDate holds at
    // that moment; the member starts null.
    connect(m_outOfDate, &OutOfDateBar::refreshRequested, this, &KeyringView::refreshKeys);
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
}

// Asks the concrete window about each top-level row and stops at the first modified one. An empty
// pane gives false.
bool KeyringView::isModified() const
{
    for (int i = 0; i < m_keyPane->topLevelItemCount(); ++i) {
        if (isRowModified(m_keyPane->topLevelItem(i)))
            return true;
    }
    return false;
}

// From a permission, day or month child row this climbs to the key row, so every action applies to
// the whole key.
QTreeWidgetItem* KeyringView::currentKeyItem() const
{
    QTreeWidgetItem* item = m_keyPane->currentItem();
    return item != nullptr ? keyringtree::TopLevel(item) : nullptr;
}

// Only the edited copy is replaced. The saved copy stays as it was, so the row reads as modified
// unless the save rewrites both copies.
void KeyringView::storeAndSave(QTreeWidgetItem* keyItem, const QVariant& key)
{
    keyItem->setData(0, keyringtree::KeyEditRole, key);
    saveRow(keyItem);
}

// Refused shows the server's refusal text. Unknown shows the retry text, chosen by whether the key
// could be read back. Any other outcome is only recorded. sendChange clears m_lastOutcome before
// it emits, so a request with no reply returns nothing.
void KeyringView::reportOutcome(changes::Outcome outcome, const QString& refusal, bool reread)
{
    m_lastOutcome = outcome;
    if (outcome == changes::Outcome::Refused)
        m_failureNotice->show(refusal);
    else if (outcome == changes::Outcome::Unknown)
        m_failureNotice->show(changeretry::OutcomeText(outcome, reread));
}

// Cancel is the default button, so pressing Enter does not delete the key.
bool KeyringView::confirmDeletion(const QString& title, const QString& question)
{
    QMessageBox box(this);
    // The question names the key's holder in the holder's own text.
    plainmessagebox::SetTexts(box, title, question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

// Does nothing when the pane has no current item.
void KeyringView::saveKey()
{
    if (QTreeWidgetItem* keyItem = currentKeyItem())
        saveRow(keyItem);
}

void KeyringView::saveAllKeys()
{
    // Collected first: a confirmed reply rewrites rows while we walk.
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < m_keyPane->topLevelItemCount(); ++i)
        items.append(m_keyPane->topLevelItem(i));
    // Every row goes to saveRow, modified or not; saveRow decides which rows it sends.
    for (QTreeWidgetItem* item : items)
        saveRow(item);
}

// Only a modified row is reverted; an unmodified one is left alone.
void KeyringView::revertKey()
{
    QTreeWidgetItem* keyItem = currentKeyItem();
    if (keyItem != nullptr && isRowModified(keyItem))
        revertRow(keyItem);
}

// Unmodified rows are skipped, so revertRow is called only where the edited and saved copies
// differ.
void KeyringView::revertAllKeys()
{
    for (int i = 0; i < m_keyPane->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_keyPane->topLevelItem(i);
        if (isRowModified(item))
            revertRow(item);
    }
}

// IsKeyItem rejects null and checks that the row's kind in column 0 is 0, the key-row kind.
void KeyringView::deleteKey()
{
    QTreeWidgetItem* keyItem = currentKeyItem();
    if (keyringtree::IsKeyItem(keyItem))
        deleteRow(keyItem);
}

void KeyringView::setActiveHours()
{
    editCurrentKey(keyringedits::Edit::ActiveHours);
}

void KeyringView::setSessionDuration()
{
    editCurrentKey(keyringedits::Edit::SessionDuration);
}

void KeyringView::setExpirationDate()
{
    editCurrentKey(keyringedits::Edit::ExpirationDate);
}

void KeyringView::setPasscode()
{
    editCurrentKey(keyringedits::Edit::Passcode);
}

// The four setter slots share this path; nothing happens without a current item.
void KeyringView::editCurrentKey(keyringedits::Edit edit)
{
    if (QTreeWidgetItem* keyItem = currentKeyItem())
        editRow(keyItem, edit);
}

// Separators go in front of Revert, Save and Close, which splits the menu into New, the two
// reverts, the two saves and Close.
void KeyringView::initializeFileMenu()
{
    m_fileMenu->insertSeparator(m_revertAction);
    m_fileMenu->insertSeparator(m_saveAction);
    m_fileMenu->insertSeparator(m_closeAction);
    m_revertAction->setStatusTip(Linguist::tr("RevertStatusTip"));
    m_revertAllAction->setStatusTip(Linguist::tr("RevertAllStatusTip"));
    m_saveAction->setStatusTip(Linguist::tr("SaveStatusTip"));
    m_saveAllAction->setStatusTip(Linguist::tr("SaveAllStatusTip"));
    m_closeAction->setStatusTip(Linguist::tr("CloseStatusTip"));
    // New leads the menu, with the separator in front of Revert behind it.
    m_fileMenu->removeAction(m_newAction);
    const QList<QAction*> actions = m_fileMenu->actions();
    // If the menu is empty, insertAction with a null `before` appends New instead.
    m_fileMenu->insertAction(actions.isEmpty() ? nullptr : actions.first(), m_newAction);
}

// The separator sets Delete apart from the four setters above it.
void KeyringView::initializeEditMenu()
{
    m_setActiveHoursAction->setStatusTip(Linguist::tr("SetActiveHoursStatusTip"));
    m_setSessionDurationAction->setStatusTip(Linguist::tr("SetSessionDurationStatusTip"));
    m_setExpirationDateAction->setStatusTip(Linguist::tr("SetExpirationDateStatusTip"));
    m_setPasscodeAction->setStatusTip(Linguist::tr("SetPasscodeStatusTip"));
    m_deleteAction->setStatusTip(Linguist::tr("DeleteStatusTip"));
    m_editMenu->insertSeparator(m_deleteAction);
}

// All three toggles start unchecked. The pane's slots connected through connectViewActions follow
// `toggled`.
void KeyringView::initializeViewMenu()
{
    for (QAction* action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction}) {
        action->setCheckable(true);
        action->setChecked(false);
    }
    m_viewMonthsAction->setStatusTip(Linguist::tr("ViewMonthsStatusTip"));
    m_viewDaysAction->setStatusTip(Linguist::tr("ViewDaysStatusTip"));
    m_viewPermissionsAction->setStatusTip(Linguist::tr("ViewPermissionsStatusTip"));
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
}

// The keyring window hides the Tools menu it inherits.
void KeyringView::initializeToolsMenu()
{
    m_toolsMenuAction->setVisible(false);
}

// The base toolbar is filled first. Inserting New before Save and then a separator before Save
// gives New, separator, Save, SaveAll at the front of these actions.
void KeyringView::initializeStandardToolBar()
{
    AbstractViewWindow::initializeStandardToolBar();
    m_saveAction->setToolTip(Linguist::tr("SaveToolTip"));
    m_saveAllAction->setToolTip(Linguist::tr("SaveAllToolTip"));
    m_setActiveHoursAction->setToolTip(Linguist::tr("SetActiveHoursToolTip"));
    m_setSessionDurationAction->setToolTip(Linguist::tr("SetSessionDurationToolTip"));
    m_setExpirationDateAction->setToolTip(Linguist::tr("SetExpirationDateToolTip"));
    m_setPasscodeAction->setToolTip(Linguist::tr("SetPasscodeToolTip"));
    m_deleteAction->setToolTip(Linguist::tr("DeleteToolTip"));
    m_viewMonthsAction->setToolTip(Linguist::tr("ViewMonthsToolTip"));
    m_viewDaysAction->setToolTip(Linguist::tr("ViewDaysToolTip"));
    m_viewPermissionsAction->setToolTip(Linguist::tr("ViewPermissionsToolTip"));
    m_standardToolBar->addAction(m_saveAction);
    m_standardToolBar->addAction(m_saveAllAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_setActiveHoursAction);
    m_standardToolBar->addAction(m_setSessionDurationAction);
    m_standardToolBar->addAction(m_setExpirationDateAction);
    m_standardToolBar->addAction(m_setPasscodeAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_deleteAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewMonthsAction);
    m_standardToolBar->addAction(m_viewDaysAction);
    m_standardToolBar->addAction(m_viewPermissionsAction);
    m_standardToolBar->insertAction(m_saveAction, m_newAction);
    m_standardToolBar->insertSeparator(m_saveAction);
}
