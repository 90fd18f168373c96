/*
 * Offers the built-in icon sets to the editor's icon picker: a group combo box lists the sixteen
 * groups, a size combo box lists only the sizes the chosen group has, and a tool button gets a
 * menu of every icon in the resource folder of that group and size. Offers is the one check of
 * which pairs exist, and it guards the indexing into the folder-name tables. Each menu action
 * carries the icon's resource path as its data.
 */
#include "contenticons.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QStringList>
#include <QToolButton>
#include <QVariant>

#include "abstracttexteditorview.h"
#include "sharedicon.h"

namespace content::icons {

namespace {

const char* const GROUP_FOLDERS[] = {"action", "alert", "audiovisual", "communication", "content", "device",
                                     "editor", "file", "hardware", "image", "maps", "navigation",
                                     "notification", "places", "social", "toggle"};
const char* const SIZE_FOLDERS[] = {"18px", "24px", "36px", "48px"};

// The groups (bit n for group n) of each size set.
const unsigned SIZES_24_48 = 0xA718;
const unsigned SIZES_18_24_48 = 0x50E5;
const unsigned SIZES_18_24_36_48 = 0x0802;

// Group values may come back as plain ints from combo box data, so the range is checked before any
// table is indexed.
bool IsGroup(int group)
{
    return group >= Action && group <= Toggle;
}

// Shifts the set right by the group's number and keeps the lowest bit.
bool Has(unsigned set, Group group)
{
    return (set >> group) & 1U;
}

// The group's name, looked up in the editor window's context.
QString GroupText(Group group)
{
    switch (group) {
    case Action: return AbstractTextEditorView::tr("Action");
    case Alert: return AbstractTextEditorView::tr("Alert");
    case Audiovisual: return AbstractTextEditorView::tr("Audiovisual");
    case Communication: return AbstractTextEditorView::tr("Communication");
    case Content: return AbstractTextEditorView::tr("Content");
    case Device: return AbstractTextEditorView::tr("Device");
    case Editor: return AbstractTextEditorView::tr("Editor");
    case File: return AbstractTextEditorView::tr("File");
    case Hardware: return AbstractTextEditorView::tr("Hardware");
    case Image: return AbstractTextEditorView::tr("Image");
    case Maps: return AbstractTextEditorView::tr("Maps");
    case Navigation: return AbstractTextEditorView::tr("Navigation");
    case Notification: return AbstractTextEditorView::tr("Notification");
    case Places: return AbstractTextEditorView::tr("Places");
    case Social: return AbstractTextEditorView::tr("Social");
    case Toggle: return AbstractTextEditorView::tr("Toggle");
    }
    // Reached only for a value outside the enum; the result is then an empty name.
    return QString();
}

QString SizeText(Size size)
{
    switch (size) {
    case Size18px: return AbstractTextEditorView::tr("18px");
    case Size24px: return AbstractTextEditorView::tr("24px");
    case Size36px: return AbstractTextEditorView::tr("36px");
    case Size48px: return AbstractTextEditorView::tr("48px");
    }
    return QString();
}

} // namespace

// Every valid group has 24 and 48 pixel icons; 18 is offered only to groups outside the 24-and-48
// set, and 36 only to groups in the set that has all four sizes. An unknown size or group is never
// offered.
bool Offers(Group group, Size size)
{
    if (!IsGroup(group))
        return false;
    switch (size) {
    case Size24px:
    case Size48px: return true;
    case Size18px: return !Has(SIZES_24_48, group);
    case Size36px: return Has(SIZES_18_24_36_48, group);
    }
    return false;
}

void InitIconGroupComboBox(QComboBox* box)
{
    for (int group = Action; group <= Toggle; ++group)
        box->addItem(GroupText(static_cast<Group>(group)), group);
}

void InitIconSizeComboBox(QComboBox* box, Group group)
{
    // Cleared first so that switching groups never leaves the previous group's sizes behind.
    box->clear();
    if (!IsGroup(group))
        return;
    for (int size = Size18px; size <= Size48px; ++size) {
        if (Offers(group, static_cast<Size>(size)))
            box->addItem(SizeText(static_cast<Size>(size)), size);
    }
    // 24 pixels is offered by every valid group, so a filled box always starts on it.
    box->setCurrentIndex(box->findData(static_cast<int>(Size24px)));
}

void InitIconSelectionToolButton(QToolButton* button, Group group, Size size)
{
    // This check keeps both folder tables from being read out of range.
    if (!Offers(group, size))
        return;
    const CInitIconSelectionToolButton build(button);
    build(QLatin1String(GROUP_FOLDERS[group]), QLatin1String(SIZE_FOLDERS[size]));
}

CInitIconSelectionToolButton::CInitIconSelectionToolButton(QToolButton* button)
    : m_button(button)
{
}

QString CInitIconSelectionToolButton::MenuText(const QString& fileName)
{
    // Without "ic_" before and "_24px.svg" after.
    QString text = fileName.mid(3, fileName.size() - 12);
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

void CInitIconSelectionToolButton::operator()(const QString& group, const QString& size) const
{
    static const QString PrefixAction = QStringLiteral(":/content/icons/default/");
    static const QString SuffixAction = QStringLiteral("/svg/production/");
    static const QString DirSeparator = QStringLiteral("/");
    const QString folder = PrefixAction + group + SuffixAction + size + DirSeparator;
    // The button owns its menu and takes it along when it goes.
    auto* menu = new QMenu(m_button);
    for (const QString& entry : QDir(folder).entryList()) {
        QAction* action = menu->addAction(SharedIcon(folder + entry), MenuText(entry));
        action->setData(folder + entry);
    }
    // The new menu replaces the old one before the old is deleted, so the button never holds a
    // pointer to a deleted menu.
    QMenu* previous = m_button->menu();
    m_button->setMenu(menu);
    delete previous;
    // The first icon becomes the button's default action, so the button shows it and a plain click
    // picks it.
    if (!menu->actions().isEmpty())
        m_button->setDefaultAction(menu->actions().first());
}

} // namespace content::icons
