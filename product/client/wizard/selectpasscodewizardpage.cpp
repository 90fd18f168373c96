/*
 * Lets the user choose between no passcode and a passcode typed twice on an on-screen keypad. A
 * QStateMachine drives the page. Choosing the passcode radio button enters a compound state that
 * steps through entering, validating, re-entering, validating again and a final entered state.
 * Each state sets the status text, its colour and which keypad widgets show. Enter clicks move the
 * machine forward; the validating states' entered signals run the checks, and the checks' own
 * signals pick the next state. The results reach the wizard as the fields "passcode" and
 * "passcodeIsValid", read from the page's properties, and validatePage checks them again before
 * Next.
 */
#include "selectpasscodewizardpage.h"

#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QState>
#include <QStateMachine>
#include <QVBoxLayout>

#include "linguist.h"

namespace {

// Each state assigns one of these style sheets; red is used only for the re-entry prompt.
const char* const BlackLabel = "QLabel {color : black; }";
const char* const RedLabel = "QLabel {color : red; }";

} // namespace

SelectPasscodeWizardPage::SelectPasscodeWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_noPasscodeRadioButton(new QRadioButton(this)),
      m_passcodeRadioButton(new QRadioButton(this)),
      m_statusLabel(new QLabel(this)),
      m_passcodeLineEdit(new QLineEdit(this)),
      m_passcodeIsValid(false),
      m_passcode1Button(new QPushButton(this)),
      m_passcode2Button(new QPushButton(this)),
      m_passcode3Button(new QPushButton(this)),
      m_passcode4Button(new QPushButton(this)),
      m_passcode5Button(new QPushButton(this)),
      m_passcode6Button(new QPushButton(this)),
      m_passcode7Button(new QPushButton(this)),
      m_passcode8Button(new QPushButton(this)),
      m_passcode9Button(new QPushButton(this)),
      m_passcode10Button(new QPushButton(this)),
      m_passcode11Button(new QPushButton(this)),
      m_passcode12Button(new QPushButton(this)),
      m_stateMachine(new QStateMachine(this)),
      m_noPasscodeState(new QState),
      m_passcodeState(new QState),
      m_enterPasscodeState(new QState(m_passcodeState)),
      m_validatingPasscodeState(new QState(m_passcodeState)),
      m_reenterPasscodeState(new QState(m_passcodeState)),
      m_validatingReenteredPasscodeState(new QState(m_passcodeState)),
      m_passcodeEnteredState(new QState(m_passcodeState))
{
    setTitle(tr("SelectPasscodeWizardPageTitle"));
    setSubTitle(tr("SelectPasscodeWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/lock3.png")));

    // No passcode is the starting choice, matching the machine's initial state set below.
    m_noPasscodeRadioButton->setChecked(true);
    registerField(QStringLiteral("noPasscode"), m_noPasscodeRadioButton);
    // These two fields are read from the page itself by property name, not from a widget. Their
    // values are whatever the state machine and the validation slots have stored.
    registerField(QStringLiteral("passcode"), this, "passcode");
    registerField(QStringLiteral("passcodeIsValid"), this, "passcodeIsValid");

    initializeLayout();
    initializeStateMachine();
}

SelectPasscodeWizardPage::~SelectPasscodeWizardPage() = default;

void SelectPasscodeWizardPage::initializeLayout()
{
    m_noPasscodeRadioButton->setText(tr("NoPasscode"));
    m_passcodeRadioButton->setText(tr("Passcode"));
    auto* separator = new QLabel(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Being read-only and unable to take focus, the line edit gets digits only from the keypad
    // buttons; Password echo masks them.
    m_passcodeLineEdit->setReadOnly(true);
    m_passcodeLineEdit->setAlignment(Qt::AlignHCenter);
    m_passcodeLineEdit->setEchoMode(QLineEdit::Password);
    m_passcodeLineEdit->setFocusPolicy(Qt::NoFocus);

    QFont font;
    // A typewriter style hint asks for a fixed-width face for the key labels.
    font.setStyleHint(QFont::TypeWriter);
    struct Key
    {
        QPushButton* button;
        QString text;
        const char* icon;
        void (SelectPasscodeWizardPage::*slot)(bool);
    };
    const QList<Key> keys = {
        {m_passcode1Button, Linguist::tr("P01BL"), nullptr, &SelectPasscodeWizardPage::passcode1ButtonClicked},
        {m_passcode2Button, Linguist::tr("P02BL"), nullptr, &SelectPasscodeWizardPage::passcode2ButtonClicked},
        {m_passcode3Button, Linguist::tr("P03BL"), nullptr, &SelectPasscodeWizardPage::passcode3ButtonClicked},
        {m_passcode4Button, Linguist::tr("P04BL"), nullptr, &SelectPasscodeWizardPage::passcode4ButtonClicked},
        {m_passcode5Button, Linguist::tr("P05BL"), nullptr, &SelectPasscodeWizardPage::passcode5ButtonClicked},
        {m_passcode6Button, Linguist::tr("P06BL"), nullptr, &SelectPasscodeWizardPage::passcode6ButtonClicked},
        {m_passcode7Button, Linguist::tr("P07BL"), nullptr, &SelectPasscodeWizardPage::passcode7ButtonClicked},
        {m_passcode8Button, Linguist::tr("P08BL"), nullptr, &SelectPasscodeWizardPage::passcode8ButtonClicked},
        {m_passcode9Button, Linguist::tr("P09BL"), nullptr, &SelectPasscodeWizardPage::passcode9ButtonClicked},
        // Enter drives the state machine alone.
        {m_passcode10Button, Linguist::tr("P10BL"), ":icons/32x32/ok.png", nullptr},
        {m_passcode11Button, Linguist::tr("P11BL"), nullptr, &SelectPasscodeWizardPage::passcode11ButtonClicked},
        {m_passcode12Button, Linguist::tr("P12BL"), ":icons/32x32/delete.png",
         &SelectPasscodeWizardPage::passcode12ButtonClicked},
    };
    // Keys go three to a row. For example, index 10, the zero key, lands at row 10 / 3 = 3 and
    // column 10 % 3 = 1, between Enter and delete.
    auto* keypad = new QGridLayout;
    for (int index = 0; index < keys.size(); ++index) {
        const Key& key = keys[index];
        key.button->setText(key.text);
        key.button->setFont(font);
        // Because the buttons never take focus, keyboard focus stays wherever it was when a key is
        // clicked.
        key.button->setFocusPolicy(Qt::NoFocus);
        if (key.icon)
            key.button->setIcon(QIcon(QString::fromLatin1(key.icon)));
        if (key.slot)
            connect(key.button, &QPushButton::clicked, this, key.slot);
        keypad->addWidget(key.button, index / 3, index % 3);
    }
    auto* entry = new QVBoxLayout;
    entry->addWidget(m_passcodeLineEdit);
    entry->addLayout(keypad);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_noPasscodeRadioButton);
    layout->addWidget(m_passcodeRadioButton);
    layout->addWidget(separator);
    layout->addWidget(m_statusLabel);
    layout->addLayout(entry);
}

void SelectPasscodeWizardPage::initializeStateMachine()
{
    assignStateProperties();
    addStateTransitions();
    connect(m_validatingPasscodeState, &QState::entered, this, &SelectPasscodeWizardPage::validatingEnteredPasscode);
    connect(m_validatingReenteredPasscodeState, &QState::entered, this,
            &SelectPasscodeWizardPage::validatingReenteredPasscode);
    // noPasscode and passcode are the top-level states. The five passcode steps are children of
    // m_passcodeState through their constructor parent, so leaving the compound state also leaves
    // whichever step is active.
    m_stateMachine->addState(m_noPasscodeState);
    m_stateMachine->addState(m_passcodeState);
    // Entering the passcode state always starts at the first entry step, so switching away and
    // back restarts the two-step entry.
    m_passcodeState->setInitialState(m_enterPasscodeState);
    m_stateMachine->setInitialState(m_noPasscodeState);
    m_stateMachine->start();
}

void SelectPasscodeWizardPage::assignStateProperties()
{
    const QList<QPushButton*> keys = {m_passcode1Button, m_passcode2Button,  m_passcode3Button,  m_passcode4Button,
                                      m_passcode5Button, m_passcode6Button,  m_passcode7Button,  m_passcode8Button,
                                      m_passcode9Button, m_passcode10Button, m_passcode11Button, m_passcode12Button};
    // Shows or hides the line edit and all twelve keys together for the given state.
    const auto showEntry = [&](QState* state, bool visible) {
        state->assignProperty(m_passcodeLineEdit, "visible", visible);
        for (QPushButton* key : keys)
            state->assignProperty(key, "visible", visible);
    };

    // Choosing no passcode wipes any passcode already entered and marks it as not valid, so a
    // later switch back starts over.
    m_noPasscodeState->assignProperty(this, "passcode", QString());
    m_noPasscodeState->assignProperty(this, "passcodeIsValid", false);
    m_noPasscodeState->assignProperty(m_statusLabel, "visible", false);
    // By default the machine does not restore properties when it leaves a state. So every state
    // sets the style sheet it needs instead of relying on the previous state's one.
    m_noPasscodeState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(BlackLabel));
    showEntry(m_noPasscodeState, false);

    m_passcodeState->assignProperty(m_statusLabel, "visible", true);
    m_passcodeState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(BlackLabel));
    showEntry(m_passcodeState, true);

    // Clearing the text on entry discards whatever was typed when this state is reached again
    // after an empty first entry.
    m_enterPasscodeState->assignProperty(m_passcodeLineEdit, "text", QString());
    m_enterPasscodeState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(BlackLabel));
    m_enterPasscodeState->assignProperty(m_statusLabel, "text", tr("EnterPasscode"));

    m_validatingPasscodeState->assignProperty(m_statusLabel, "text", tr("ValidatingPasscode"));
    m_validatingPasscodeState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(BlackLabel));

    m_reenterPasscodeState->assignProperty(m_statusLabel, "text", tr("ReenterPasscode"));
    m_reenterPasscodeState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(RedLabel));
    // The line edit is emptied so the second entry starts blank; the first entry is already held
    // in m_passcode.
    m_reenterPasscodeState->assignProperty(m_passcodeLineEdit, "text", QString());

    m_validatingReenteredPasscodeState->assignProperty(m_statusLabel, "text", tr("ValidatingReenteredPasscode"));
    m_validatingReenteredPasscodeState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(BlackLabel));

    m_passcodeEnteredState->assignProperty(m_statusLabel, "text", tr("PasscodeHasBeenEntered"));
    m_passcodeEnteredState->assignProperty(m_statusLabel, "styleSheet", QString::fromLatin1(BlackLabel));
    // Once the passcode is confirmed, the keypad and line edit are hidden. The line edit keeps the
    // re-entered digits, which validatePage compares.
    showEntry(m_passcodeEnteredState, false);
}

void SelectPasscodeWizardPage::addStateTransitions()
{
    // The transition placed on m_passcodeState applies from any of its five child steps, so the
    // no-passcode button works at every point of the entry.
    m_noPasscodeState->addTransition(m_passcodeRadioButton, &QRadioButton::pressed, m_passcodeState);
    m_passcodeState->addTransition(m_noPasscodeRadioButton, &QRadioButton::pressed, m_noPasscodeState);
    // Enter (button 10) is wired to transitions only in the two states that wait for input. Its
    // clicks change nothing in the validating and entered states.
    m_enterPasscodeState->addTransition(m_passcode10Button, &QPushButton::clicked, m_validatingPasscodeState);
    // The validating states are left only when the checks below emit one of these signals.
    m_validatingPasscodeState->addTransition(this, &SelectPasscodeWizardPage::validPasscodeEntered,
                                             m_reenterPasscodeState);
    m_validatingPasscodeState->addTransition(this, &SelectPasscodeWizardPage::invalidPasscodeEntered,
                                             m_enterPasscodeState);
    m_reenterPasscodeState->addTransition(m_passcode10Button, &QPushButton::clicked,
                                          m_validatingReenteredPasscodeState);
    m_validatingReenteredPasscodeState->addTransition(this, &SelectPasscodeWizardPage::validPasscodeReentered,
                                                      m_passcodeEnteredState);
    m_validatingReenteredPasscodeState->addTransition(this, &SelectPasscodeWizardPage::invalidPasscodeReentered,
                                                      m_reenterPasscodeState);
}

QString SelectPasscodeWizardPage::getPasscode() const
{
    return m_passcode;
}

// Only stores the value; no change signal is emitted.
void SelectPasscodeWizardPage::setPasscode(const QString& passcode)
{
    if (m_passcode != passcode)
        m_passcode = passcode;
}

bool SelectPasscodeWizardPage::getPasscodeIsValid() const
{
    return m_passcodeIsValid;
}

void SelectPasscodeWizardPage::setPasscodeIsValid(bool valid)
{
    if (m_passcodeIsValid != valid)
        m_passcodeIsValid = valid;
}

// QMessageBox::warning is modal and returns only after the user closes it, so callers continue
// once the dialog is dismissed.
void SelectPasscodeWizardPage::warn(const QString& text)
{
    QMessageBox::warning(this, Linguist::tr("Warning"), text, QMessageBox::Ok);
}

void SelectPasscodeWizardPage::appendDigit(QChar digit)
{
    // Appends at the right of the current text: with "12" shown, the 3 key gives "123".
    m_passcodeLineEdit->setText(m_passcodeLineEdit->text() + digit);
}

void SelectPasscodeWizardPage::passcode1ButtonClicked(bool)
{
    appendDigit(QLatin1Char('1'));
}

void SelectPasscodeWizardPage::passcode2ButtonClicked(bool)
{
    appendDigit(QLatin1Char('2'));
}

void SelectPasscodeWizardPage::passcode3ButtonClicked(bool)
{
    appendDigit(QLatin1Char('3'));
}

void SelectPasscodeWizardPage::passcode4ButtonClicked(bool)
{
    appendDigit(QLatin1Char('4'));
}

void SelectPasscodeWizardPage::passcode5ButtonClicked(bool)
{
    appendDigit(QLatin1Char('5'));
}

void SelectPasscodeWizardPage::passcode6ButtonClicked(bool)
{
    appendDigit(QLatin1Char('6'));
}

void SelectPasscodeWizardPage::passcode7ButtonClicked(bool)
{
    appendDigit(QLatin1Char('7'));
}

void SelectPasscodeWizardPage::passcode8ButtonClicked(bool)
{
    appendDigit(QLatin1Char('8'));
}

void SelectPasscodeWizardPage::passcode9ButtonClicked(bool)
{
    appendDigit(QLatin1Char('9'));
}

// Button 11 is the zero key.
void SelectPasscodeWizardPage::passcode11ButtonClicked(bool)
{
    appendDigit(QLatin1Char('0'));
}

void SelectPasscodeWizardPage::passcode12ButtonClicked(bool)
{
    // Deletes the last digit, so "123" becomes "12"; an empty field stays empty.
    QString text = m_passcodeLineEdit->text();
    if (text.isEmpty())
        return;
    text.chop(1);
    m_passcodeLineEdit->setText(text);
}

// Runs on entering m_validatingPasscodeState. A non-empty entry becomes m_passcode and moves the
// machine to re-entry. An empty one shows a warning, clears m_passcode and returns to the entry
// step.
void SelectPasscodeWizardPage::validatingEnteredPasscode()
{
    const QString text = m_passcodeLineEdit->text();
    if (!text.isEmpty()) {
        setPasscode(text);
        emit validPasscodeEntered();
        return;
    }
    // The warning appears before the signal is emitted, so the status still shows the validating
    // text while the dialog is open.
    warn(tr("PasscodeCannotBeEmptyWarning"));
    setPasscode(QString());
    emit invalidPasscodeEntered();
}

// Runs on entering m_validatingReenteredPasscodeState and compares the second entry with the
// stored first one. On a mismatch the first entry is kept, so only the re-entry is retried.
void SelectPasscodeWizardPage::validatingReenteredPasscode()
{
    if (m_passcodeLineEdit->text() == m_passcode) {
        setPasscodeIsValid(true);
        emit validPasscodeReentered();
        return;
    }
    warn(tr("PasscodesDoNotMatchWarning"));
    setPasscodeIsValid(false);
    emit invalidPasscodeReentered();
}

// QWizard calls this on Next or Finish; returning false keeps the user on the page.
bool SelectPasscodeWizardPage::validatePage()
{
    if (m_noPasscodeRadioButton->isChecked())
        return true;
    // In the first entry step m_passcode is always empty, since both the no-passcode state and a
    // failed first entry clear it. So digits typed there without pressing Enter, say "1234", fail
    // the comparison below and show the mismatch warning.
    const QString text = m_passcodeLineEdit->text();
    if (text.isEmpty()) {
        warn(tr("PasscodeCannotBeEmptyWarning"));
        return false;
    }
    if (text != m_passcode) {
        warn(tr("PasscodesDoNotMatchWarning"));
        return false;
    }
    // After a confirmed re-entry, the hidden line edit still holds the matching digits and the
    // flag is true, so this branch is skipped and Next proceeds.
    if (!m_passcodeIsValid) {
        // The re-entry is typed in full but Enter was not pressed: complete
        // it now, so that the key gets the passcode the user confirmed. The
        // machine follows through its own validating step.
        setPasscodeIsValid(true);
        m_passcode10Button->click();
    }
    return true;
}

// Because this override is empty, QWizardPage's default reset of fields does not run, and the
// state machine stays at its current step when the user goes back.
void SelectPasscodeWizardPage::cleanupPage()
{
}
