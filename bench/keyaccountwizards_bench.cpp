// The create-key wizards for 2 000 chosen users: documentKeys() builds one
// template (one creation date, one passcode encoding) and copies it per user;
// the confirmation summary builds its own template and lists the users. One
// passcode() of a property wizard is a salted PBKDF2 encoding on the GUI
// thread. Yardstick: BM_DecodePassword (crypto_bench.cpp), one PBKDF2 check.
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTranslator>
#include <QWizard>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "createdocumentkeyconfirmationwizardpage.h"
#include "createdocumentkeywizard.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectuserswidget.h"
#include "setpasscodewizard.h"
#include "offbusexchange.h"

namespace {

const int KEY_WIZARD_BENCH_USERS = 2000;

// The holders' query gets no answer: no server in the way.
class NoServer : public OffBusExchange
{
public:
    Reply exchange(int, int, const std::string&) const override { return Reply(); }
};

// One wizard with a passcode and 2 000 chosen users, built once.
CreateDocumentKeyWizard& Wizard()
{
    // The application first: it must outlive the wizard at exit.
    bench::EnsureApplication();
    static std::unique_ptr<CreateDocumentKeyWizard> wizard;
    if (!wizard) {
        // The program's catalogue: without it every summary text is its bare
        // key, and each placeholder it lacks costs a warning on every call.
        static QTranslator catalogue;
        if (catalogue.load(QStringLiteral(":build/client_en.qm")))
            QCoreApplication::installTranslator(&catalogue);
        static NoServer noServer;
        OffBusExchange::setCurrent(&noServer);
        wizard = std::make_unique<CreateDocumentKeyWizard>(42, QStringLiteral("Quarterly report"), nullptr);
        OffBusExchange::setCurrent(nullptr);
        SelectUsersWidget* picker = wizard->getSelectDocumentKeyUserWizardPage()->selectUsersWidget;
        for (int id = 1; id <= KEY_WIZARD_BENCH_USERS; ++id) {
            kvis::data::User user;
            user.set_user_id(id);
            user.set_user_last_name("Last" + std::to_string(id));
            user.set_user_first_name("First");
            picker->addUser(user);
        }
        wizard->setField(QStringLiteral("passcodeIsValid"), true);
        wizard->setField(QStringLiteral("passcode"), QStringLiteral("4711"));
    }
    return *wizard;
}

void BM_CreateDocumentKeys(benchmark::State& state)
{
    CreateDocumentKeyWizard& wizard = Wizard();
    for (auto _ : state) {
        const auto keys = wizard.documentKeys();
        if (keys.size() != KEY_WIZARD_BENCH_USERS)
            state.SkipWithError("not one key per user");
        benchmark::DoNotOptimize(keys.constData());
    }
}
BENCHMARK(BM_CreateDocumentKeys)->Unit(benchmark::kMillisecond);

void BM_CreateDocumentKeySummary(benchmark::State& state)
{
    CreateDocumentKeyWizard& wizard = Wizard();
    for (auto _ : state) {
        const QString summary = wizard.getCreateDocumentKeyConfirmationWizardPage()->summary();
        if (summary.isEmpty()) {
            state.SkipWithError("no summary");
            break;
        }
    }
}
BENCHMARK(BM_CreateDocumentKeySummary)->Unit(benchmark::kMillisecond);

void BM_SetPasscodeWizardPasscode(benchmark::State& state)
{
    bench::EnsureApplication();
    SetPasscodeWizard wizard(QStringLiteral("Quarterly report"), QStringLiteral("Brook Hale"), nullptr);
    wizard.setField(QStringLiteral("passcode"), QStringLiteral("4711"));
    for (auto _ : state) {
        if (wizard.passcode().empty()) {
            state.SkipWithError("no encoded passcode");
            break;
        }
    }
}
BENCHMARK(BM_SetPasscodeWizardPasscode)->Unit(benchmark::kMicrosecond);

} // namespace
