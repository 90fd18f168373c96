/*
 * The reset-password page where a new password is typed and stored. Each change to the new
 * password runs newPasswordTextChanged, which checks the length and the four character classes,
 * ticks the disabled boxes, and sets the labels beside them to required or optional. It then
 * lights red, yellow or green and enables the confirmation edit only on green. validatePage tests
 * the typed text again on its own and then calls passwordcheck::StorePassword. The class boxes and
 * the password are registered fields, which the confirmation page reads.
 */
#include "resetpasswordreinitializewizardpage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWizard>

#include "failurenotice.h"
#include "passwordcheck.h"

namespace {

bool PasswordLowercaseRequirement(const QString& text)
{
    // ASCII letters only: an accented letter such as é meets neither the lowercase nor the
    // uppercase class.
    static const QRegularExpression lowercase(QStringLiteral("[a-z]"));
    return text.contains(lowercase);
}

bool PasswordUppercaseRequirement(const QString& text)
{
    static const QRegularExpression uppercase(QStringLiteral("[A-Z]"));
    return text.contains(uppercase);
}

bool PasswordNumberRequirement(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[0-9]"));
    return text.contains(number);
}

// Printable ASCII punctuation but the double quote and the apostrophe.
bool PasswordSymbolRequirement(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // For example "!" (0x21) counts, while the double quote (0x22) and the apostrophe (0x27)
        // fall in the gaps between the ranges.
        if (u == 0x21 || (u >= 0x23 && u <= 0x26) || (u >= 0x28 && u <= 0x2F) || (u >= 0x3A && u <= 0x40)
            || (u >= 0x5B && u <= 0x60) || (u >= 0x7B && u <= 0x7E))
            return true;
    }
    return false;
}

// Compared with QString::size, which counts UTF-16 units, so a character outside the Basic
// Multilingual Plane counts as two.
constexpr int MinimumLength = 6;

} // namespace

ResetPasswordReinitializeWizardPage::ResetPasswordReinitializeWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_lengthCheckBox(new QCheckBox(tr("PasswordLengthRequirement"), this)),
      m_lowercaseCheckBox(new QCheckBox(tr("PasswordLowercaseRequirement"), this)),
      m_uppercaseCheckBox(new QCheckBox(tr("PasswordUppercaseRequirement"), this)),
      m_numberCheckBox(new QCheckBox(tr("PasswordNumberRequirement"), this)),
      m_symbolCheckBox(new QCheckBox(tr("PasswordSymbolRequirement"), this)),
      m_newPasswordLineEdit(new QLineEdit(this)),
      m_confirmNewPasswordLineEdit(new QLineEdit(this))
{
    setTitle(tr("ResetPasswordReinitializeWizardPageTitle"));
    setSubTitle(tr("ResetPasswordReinitializeWizardPageSubTitle"));
    // As a commit page, once validatePage has stored the password, the wizard offers no Back to
    // this page or to the pages before it.
    setCommitPage(true);
    showLight(Light::Red);

    // The names must be set before the loop below: each label's name is derived from its box's
    // name, and setRequirementText finds the label again by that name.
    m_lengthCheckBox->setObjectName(QStringLiteral("lengthCheckBox"));
    m_lowercaseCheckBox->setObjectName(QStringLiteral("lowercaseCheckBox"));
    m_uppercaseCheckBox->setObjectName(QStringLiteral("uppercaseCheckBox"));
    m_numberCheckBox->setObjectName(QStringLiteral("numberCheckBox"));
    m_symbolCheckBox->setObjectName(QStringLiteral("symbolCheckBox"));
    m_newPasswordLineEdit->setObjectName(QStringLiteral("newPasswordLineEdit"));
    m_confirmNewPasswordLineEdit->setObjectName(QStringLiteral("confirmNewPasswordLineEdit"));

    auto* requirements = new QGroupBox(tr("PasswordRequirements"), this);
    auto* boxes = new QVBoxLayout(requirements);
    for (QCheckBox* box :
         {m_lengthCheckBox, m_lowercaseCheckBox, m_uppercaseCheckBox, m_numberCheckBox, m_symbolCheckBox}) {
        // The boxes only show the state. Their texts stand in labels beside
        // them: a rule that lists the symbols is wider than the page and holds
        // "&", which a check box would take for a shortcut mark.
        box->setEnabled(false);
        auto* label = new QLabel(box->text(), requirements);
        label->setObjectName(box->objectName() + QStringLiteral("Label"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setEnabled(false);
        // From here on the text lives only in the label, and later changes to it go through
        // setRequirementText.
        box->setText(QString());
        auto* row = new QHBoxLayout;
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        boxes->addLayout(row);
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);

    m_newPasswordLineEdit->setEchoMode(QLineEdit::Password);
    m_confirmNewPasswordLineEdit->setEchoMode(QLineEdit::Password);
    // The confirmation edit stays disabled until the light turns green.
    m_confirmNewPasswordLineEdit->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(tr("EnterNewPassword"), m_newPasswordLineEdit);
    form->addRow(tr("ConfirmNewPassword"), m_confirmNewPasswordLineEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(requirements);
    layout->addWidget(line);
    layout->addLayout(form);

    // Fields on check boxes carry the checked state. The length box is not registered, so the
    // confirmation page reads only the four class boxes and the password.
    registerField(QStringLiteral("passwordLowercaseRequirement"), m_lowercaseCheckBox);
    registerField(QStringLiteral("passwordUppercaseRequirement"), m_uppercaseCheckBox);
    registerField(QStringLiteral("passwordNumberRequirement"), m_numberCheckBox);
    registerField(QStringLiteral("passwordSymbolRequirement"), m_symbolCheckBox);
    registerField(QStringLiteral("enterNewPassword"), m_newPasswordLineEdit);
    registerField(QStringLiteral("confirmNewPassword"), m_confirmNewPasswordLineEdit);

    // textChanged also fires on programmatic changes, so clear() in initializePage runs the slot
    // when the edit held text.
    connect(m_newPasswordLineEdit, &QLineEdit::textChanged, this,
            &ResetPasswordReinitializeWizardPage::newPasswordTextChanged);
}

ResetPasswordReinitializeWizardPage::~ResetPasswordReinitializeWizardPage() = default;

void ResetPasswordReinitializeWizardPage::setRequirementText(QCheckBox* box, const QString& text)
{
    // A box without a matching label is left unchanged.
    if (auto* label = findChild<QLabel*>(box->objectName() + QStringLiteral("Label")))
        label->setText(text);
}

void ResetPasswordReinitializeWizardPage::initializePage()
{
    for (QCheckBox* box :
         {m_lengthCheckBox, m_lowercaseCheckBox, m_uppercaseCheckBox, m_numberCheckBox, m_symbolCheckBox})
        box->setChecked(false);
    // Clearing an edit that is already empty emits no textChanged, so the confirmation and the
    // light are reset here directly.
    m_newPasswordLineEdit->clear();
    disableConfirmation();
    showLight(Light::Red);
}

void ResetPasswordReinitializeWizardPage::newPasswordTextChanged(QString text)
{
    const QList<QCheckBox*> classBoxes = {m_lowercaseCheckBox, m_uppercaseCheckBox, m_numberCheckBox,
                                          m_symbolCheckBox};
    // An empty text unchecks every box but leaves the labels' required or optional texts as they
    // were.
    if (text.isEmpty()) {
        m_lengthCheckBox->setChecked(false);
        for (QCheckBox* box : classBoxes)
            box->setChecked(false);
        disableConfirmation();
        showLight(Light::Red);
        return;
    }

    const bool met[] = {PasswordLowercaseRequirement(text), PasswordUppercaseRequirement(text),
                        PasswordNumberRequirement(text), PasswordSymbolRequirement(text)};
    const QString required[] = {tr("PasswordLowercaseRequirement"), tr("PasswordUppercaseRequirement"),
                                tr("PasswordNumberRequirement"), tr("PasswordSymbolRequirement")};
    const QString optional[] = {tr("PasswordLowercaseRequirementOptional"),
                                tr("PasswordUppercaseRequirementOptional"), tr("PasswordNumberRequirementOptional"),
                                tr("PasswordSymbolRequirementOptional")};
    m_lengthCheckBox->setChecked(text.size() >= MinimumLength);
    int count = 0;
    for (int index = 0; index < 4; ++index) {
        classBoxes[index]->setChecked(met[index]);
        if (met[index])
            ++count;
    }

    // For "abcDE1", lowercase, uppercase and digit are met and count is 3, so the symbol label
    // turns optional and the others stay required. The length is 6, so the confirmation opens and
    // the light is green.
    if (count >= 3) {
        // With four met every class is optional; with three the unmet one is.
        for (int index = 0; index < 4; ++index)
            setRequirementText(classBoxes[index], count == 4 || !met[index] ? optional[index] : required[index]);
        if (m_lengthCheckBox->isChecked()) {
            m_confirmNewPasswordLineEdit->setEnabled(true);
            showLight(Light::Green);
        } else {
            // Three or more classes with too short a text stay red, not yellow.
            disableConfirmation();
            showLight(Light::Red);
        }
        return;
    }
    for (int index = 0; index < 4; ++index)
        setRequirementText(classBoxes[index], required[index]);
    disableConfirmation();
    // Yellow appears only when the length is met with fewer than three classes: "abcdefg" (seven
    // letters, one class) is yellow, while "abc1" is red.
    showLight(m_lengthCheckBox->isChecked() ? Light::Yellow : Light::Red);
}

bool ResetPasswordReinitializeWizardPage::validatePage()
{
    // Every rule is tested again from the text itself rather than from the boxes, and only the
    // first failing rule is warned about.
    const QString password = m_newPasswordLineEdit->text();
    if (password.isEmpty()) {
        warn(tr("EnterNewPasswordEmptyWarning"));
        return false;
    }
    if (password.size() < MinimumLength) {
        warn(tr("NewPasswordFailsLengthRequirementWarning"));
        return false;
    }
    const int count = int(PasswordLowercaseRequirement(password)) + int(PasswordUppercaseRequirement(password))
                      + int(PasswordNumberRequirement(password)) + int(PasswordSymbolRequirement(password));
    if (count < 3) {
        warn(tr("NewPasswordFailsOptionalRequirementsWarning"));
        return false;
    }
    // This check uses the Cryptographer and the Registry, and it runs only after the text rules
    // pass.
    if (passwordcheck::IsLoggedOnUserPassword(password)) {
        warn(tr("NewPasswordCannotEqualCurrentPasswordWarning"));
        return false;
    }
    if (m_confirmNewPasswordLineEdit->text().isEmpty()) {
        warn(tr("ConfirmNewPasswordEmptyWarning"));
        return false;
    }
    if (m_confirmNewPasswordLineEdit->text() != password) {
        warn(tr("NewPasswordNotConfirmedWarning"));
        return false;
    }
    // Say what became of it: otherwise the user cannot tell which password
    // to log on with. The texts stay, so Next tries again with a new salt.
    switch (passwordcheck::StorePassword(password)) {
    case changes::Outcome::Made:
        return true;
    case changes::Outcome::Refused:
        warn(FailureNotice::withSessionCause(tr("PasswordNotChangedWarning")));
        return false;
    case changes::Outcome::Unknown:
        warn(FailureNotice::withSessionCause(tr("PasswordMayHaveChangedWarning")));
        return false;
    }
    // Reached only by a value outside the three named outcomes.
    return false;
}

void ResetPasswordReinitializeWizardPage::showLight(Light light)
{
    // Indexed by Light's value, so this order must follow the enum: Red 0, Yellow 1, Green 2.
    static const char* const pixmaps[] = {":icons/32x32/trafficlight_red.png", ":icons/32x32/trafficlight_yellow.png",
                                          ":icons/32x32/trafficlight_green.png"};
    const char* const name = pixmaps[static_cast<int>(light)];
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(name)));
    // The chosen path is also kept as the dynamic property trafficLight, which can be read without
    // comparing pixmaps.
    setProperty("trafficLight", QString::fromLatin1(name));
}

void ResetPasswordReinitializeWizardPage::disableConfirmation()
{
    // Clearing as well as disabling means the confirmation must be typed again whenever the light
    // leaves green.
    m_confirmNewPasswordLineEdit->clear();
    m_confirmNewPasswordLineEdit->setEnabled(false);
}

void ResetPasswordReinitializeWizardPage::warn(const QString& text)
{
    // The box is modal and titled with this page's title, so validatePage returns false only after
    // the user closes it.
    QMessageBox::warning(this, tr("ResetPasswordReinitializeWizardPageTitle"), text, QMessageBox::Ok);
}
