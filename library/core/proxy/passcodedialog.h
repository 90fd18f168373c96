#ifndef QUILLON_CORE_PROXY_PASSCODEDIALOG_H
#define QUILLON_CORE_PROXY_PASSCODEDIALOG_H

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// The modal keypad on which a key's holder types the key's passcode. Digits
// come only from the twelve telephone-style buttons: the echo field is
// read-only, masked and never takes the focus, so the keyboard cannot reach
// it. Enter accepts a non-empty entry and rejects an empty one, so an empty
// entry is the same to the caller as closing the keypad.
class PasscodeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PasscodeDialog(QWidget* parent);
    ~PasscodeDialog() override;

    // The digits entered; filled only when Enter is pressed.
    const QString& getPasscode() const;
    void setPasscode(const QString& passcode);

public slots:
    void passcode1ButtonClicked(bool checked);
    void passcode2ButtonClicked(bool checked);
    void passcode3ButtonClicked(bool checked);
    void passcode4ButtonClicked(bool checked);
    void passcode5ButtonClicked(bool checked);
    void passcode6ButtonClicked(bool checked);
    void passcode7ButtonClicked(bool checked);
    void passcode8ButtonClicked(bool checked);
    void passcode9ButtonClicked(bool checked);
    void passcode10ButtonClicked(bool checked);
    void passcode11ButtonClicked(bool checked);
    void passcode12ButtonClicked(bool checked);

private:
    void initializeLayout();
    void enterPasscodeDigit(char digit);

    QLineEdit* m_passcodeEdit;
    QString m_passcode;
    QPushButton* m_passcode1Button;
    QPushButton* m_passcode2Button;
    QPushButton* m_passcode3Button;
    QPushButton* m_passcode4Button;
    QPushButton* m_passcode5Button;
    QPushButton* m_passcode6Button;
    QPushButton* m_passcode7Button;
    QPushButton* m_passcode8Button;
    QPushButton* m_passcode9Button;
    QPushButton* m_passcode10Button;
    QPushButton* m_passcode11Button;
    QPushButton* m_passcode12Button;
};

#endif
