#ifndef QUILLON_GUI_CONTENTICONS_H
#define QUILLON_GUI_CONTENTICONS_H

#include <QString>

class QComboBox;
class QToolButton;

// The editors' icon library: SVG resources under ":/content/icons/default/",
// group folder, "/svg/production/", size folder, in sixteen groups of up to
// four sizes.
namespace content::icons {

// The value is what the group box stores as item data. The fixed type lets
// any int that the boxes hand back be held and refused.
enum Group : int
{
    Action = 0,
    Alert = 1,
    Audiovisual = 2,
    Communication = 3,
    Content = 4,
    Device = 5,
    Editor = 6,
    File = 7,
    Hardware = 8,
    Image = 9,
    Maps = 10,
    Navigation = 11,
    Notification = 12,
    Places = 13,
    Social = 14,
    Toggle = 15
};

// The value is what the size box stores as item data.
enum Size : int
{
    Size18px = 0,
    Size24px = 1,
    Size36px = 2,
    Size48px = 3
};

// Whether the group offers the size.
bool Offers(Group group, Size size);

// Appends the sixteen groups in value order, the value as item data.
void InitIconGroupComboBox(QComboBox* box);
// Refills the box with the group's sizes, "24px" current; empty for a value
// outside the groups.
void InitIconSizeComboBox(QComboBox* box, Group group);
// Builds the button's menu for the pair when the group offers the size;
// otherwise the button keeps its menu.
void InitIconSelectionToolButton(QToolButton* button, Group group, Size size);

// Builds the icon menu of one folder for a button: one action per file in
// name order, the folder's first icon the button's default action.
class CInitIconSelectionToolButton
{
public:
    explicit CInitIconSelectionToolButton(QToolButton* button);

    void operator()(const QString& group, const QString& size) const;

    // The menu text of an icon file: "ic_folder_open_24px.svg" reads
    // "folder open".
    static QString MenuText(const QString& fileName);

private:
    QToolButton* m_button;
};

} // namespace content::icons

#endif
