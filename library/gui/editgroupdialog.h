#ifndef QUILLON_GUI_EDITGROUPDIALOG_H
#define QUILLON_GUI_EDITGROUPDIALOG_H

#include <QString>

#include "creategroupdialog.h"

class QWidget;

// The group dialog for changing an existing group: its own title and icon,
// and setters to fill the fields before it runs.
class EditGroupDialog : public CreateGroupDialog
{
    Q_OBJECT

public:
    explicit EditGroupDialog(QWidget* parent = nullptr);
    ~EditGroupDialog() override;

    // The texts go in exactly as given; only the getters trim.
    void setGroupName(const QString& name);
    void setGroupDescription(const QString& description);
};

#endif
