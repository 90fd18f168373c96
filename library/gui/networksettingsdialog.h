#ifndef QUILLON_GUI_NETWORKSETTINGSDIALOG_H
#define QUILLON_GUI_NETWORKSETTINGSDIALOG_H

#include "networkdialog.h"

class QFrame;
class QWidget;

// The server name, port and default time zone on their own; the caller stores
// the three values after the dialog was accepted. The dialog can be resized.
class NetworkSettingsDialog : public NetworkDialog
{
    Q_OBJECT

public:
    explicit NetworkSettingsDialog(QWidget* parent);
    ~NetworkSettingsDialog() override;

    virtual void initialize();
    virtual void initializeWindow();
    virtual void initializeLayout();

private:
    QFrame* m_lineFrame;
};

#endif
