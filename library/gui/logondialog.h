#ifndef QUILLON_GUI_LOGONDIALOG_H
#define QUILLON_GUI_LOGONDIALOG_H

#include <QString>

#include "networkdialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// Collects what a log-on needs: user name, password and the network fields.
// The network rows are shown only when the options box is checked, which it is
// from the start when no server name is stored. Nothing entered here is
// stored; the caller reads the getters after the dialog was accepted.
class LogonDialog : public NetworkDialog
{
    Q_OBJECT

public:
    explicit LogonDialog(QWidget* parent);
    ~LogonDialog() override;

    virtual void initialize();
    virtual void initializeWindow();
    virtual void initializeLayout();
    virtual void initializeWidgets();

    // Both without leading and trailing white space, the password too.
    QString getUserName() const;
    QString getUserPassword() const;

    // The name typed at the last attempt, kept for the next one; the
    // password is asked again.
    void setUserName(const QString& userName);

    void setFocusUserName();
    void setFocusUserPassword();
    void setFocusServerName();

    void clearUserName();
    void clearUserPassword();
    void clear();

public slots:
    void toggleShowPassword(int state);
    void optionsStateChanged(int state);

private:
    QLabel* m_userNameLabel;
    QLabel* m_userPasswordLabel;
    QLineEdit* m_userNameLineEdit;
    QLineEdit* m_userPasswordLineEdit;
    QCheckBox* m_showPasswordCheckBox;
    QCheckBox* m_optionsCheckBox;
    QLabel* m_pictureLabel;
    QFrame* m_lineFrame;
};

#endif
