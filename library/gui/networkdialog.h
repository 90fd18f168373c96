#ifndef QUILLON_GUI_NETWORKDIALOG_H
#define QUILLON_GUI_NETWORKDIALOG_H

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The common part of the log-on and network settings dialogs: the server
// name, server port and default time zone fields, filled once from the stored
// network settings, with OK and Cancel. It lays out nothing; each subclass
// arranges the widgets its own way. Nothing is validated on OK: the port is
// bounded by its spin box alone.
class NetworkDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetworkDialog(QWidget* parent);
    ~NetworkDialog() override;

    // The server name without leading and trailing white space.
    QString getServerName() const;
    // 1024 to 65535.
    int getServerPort() const;
    // The selected region name, as listed.
    QString getDefaultTimeZone() const;

protected:
    QLabel* m_serverNameLabel;
    QLabel* m_serverPortLabel;
    QLabel* m_defaultTimeZoneLabel;
    QLineEdit* m_serverNameLineEdit;
    QSpinBox* m_serverPortSpinBox;
    QComboBox* m_defaultTimeZoneComboBox;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
