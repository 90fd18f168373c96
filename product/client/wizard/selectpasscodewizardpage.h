#ifndef QUILLON_CLIENT_WIZARD_SELECTPASSCODEWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTPASSCODEWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QState;
class QStateMachine;

// Whether the new key carries a passcode and, if so, the passcode typed
// twice on an on-screen keypad (fields "noPasscode", "passcode",
// "passcodeIsValid"; the passcode is the plain digits, hashed by whoever
// reads it). A small state machine leads through entering, re-entering and
// validating. Next with the re-entry typed in full completes it as Enter
// would, so a confirmed passcode is never dropped; Back keeps the fields and
// the machine's state together.
class SelectPasscodeWizardPage : public QWizardPage
{
    Q_OBJECT
    Q_PROPERTY(QString passcode READ getPasscode WRITE setPasscode)
    Q_PROPERTY(bool passcodeIsValid READ getPasscodeIsValid WRITE setPasscodeIsValid)

public:
    explicit SelectPasscodeWizardPage(QWidget* parent);
    ~SelectPasscodeWizardPage() override;

    QString getPasscode() const;
    void setPasscode(const QString& passcode);
    bool getPasscodeIsValid() const;
    void setPasscodeIsValid(bool valid);

    bool validatePage() override;
    // Back keeps the fields, which stay in step with the machine.
    void cleanupPage() override;

signals:
    void validPasscodeEntered();
    void invalidPasscodeEntered();
    void validPasscodeReentered();
    void invalidPasscodeReentered();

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
    void passcode11ButtonClicked(bool checked);
    void passcode12ButtonClicked(bool checked);
    void validatingEnteredPasscode();
    void validatingReenteredPasscode();

private:
    void initializeLayout();
    void initializeStateMachine();
    void assignStateProperties();
    void addStateTransitions();
    void appendDigit(QChar digit);
    void warn(const QString& text);

    QRadioButton* m_noPasscodeRadioButton;
    QRadioButton* m_passcodeRadioButton;
    QLabel* m_statusLabel;
    QLineEdit* m_passcodeLineEdit;
    QString m_passcode;
    bool m_passcodeIsValid;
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
    QStateMachine* m_stateMachine;
    QState* m_noPasscodeState;
    QState* m_passcodeState;
    QState* m_enterPasscodeState;
    QState* m_validatingPasscodeState;
    QState* m_reenterPasscodeState;
    QState* m_validatingReenteredPasscodeState;
    QState* m_passcodeEnteredState;
};

#endif
