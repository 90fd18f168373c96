// The editors' tools at their largest: the spell-check walk over a 1 MiB
// document of known words against bare Hunspell over the same words, and
// the icon menu of a folder of 215 icons against a bare menu of as many
// text-only actions.
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QToolButton>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "contenticons.h"
#include "spellchecker.h"
#include "spellcheckerdialog.h"
#include "utils.h"

namespace {

// Shared fixture for every benchmark in this file. Instance builds it once, through the
// function-local static, and then calls enter() on each call, so the SpellChecker singleton is set
// back to the built-in dictionary before each benchmark uses it.
class ToolsBenchWorld
{
public:
    static ToolsBenchWorld& Instance()
    {
        static ToolsBenchWorld world;
        world.enter();
        return world;
    }

    const QString& text() const { return m_text; }
    const std::vector<std::string>& words() const { return m_words; }

private:
    // EnsureApplication runs before the resources are copied and before any widget exists. The
    // QTemporaryFile members stay alive with the world, so the stored paths stay valid for every
    // later enter().
    ToolsBenchWorld()
    {
        bench::EnsureApplication();
        m_dictionaryPath =
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.dic"), m_dictionary).toStdString();
        m_affixPath = utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.aff"), m_affix).toStdString();
        const QString sentence = QStringLiteral(
            "The quarterly report shows that travel costs rose while equipment spending fell and the "
            "training budget stayed within its planned limits for every office in the region. ");
        // The loop stops at the first size at or above 1024 * 1024 QString units, so the text
        // overshoots by less than one sentence.
        while (m_text.size() < 1024 * 1024)
            m_text += sentence;
        // Each sentence ends in ". ", which leaves an empty piece after the last word;
        // SkipEmptyParts drops it, so m_words holds only words.
        for (const QString& word : m_text.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts))
            m_words.push_back(word.toUtf8().toStdString());
    }

    // The built-in dictionary, freshly read and with no word added: another
    // world's log-on and log-off, run in between, may have changed it.
    void enter()
    {
        SpellChecker* checker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
        // The paths are set before reset() so that the reload reads these files.
        checker->setDictionaryFile(m_dictionaryPath);
        checker->setAffixFile(m_affixPath);
        checker->reset();
        // The returned pointer is discarded; the call is made here so that any loading it does
        // falls outside the timed loops.
        checker->getSpellChecker();
    }

    QTemporaryFile m_dictionary;
    QTemporaryFile m_affix;
    std::string m_dictionaryPath;
    std::string m_affixPath;
    QString m_text;
    std::vector<std::string> m_words;
};

void BM_SpellCheckWalk(benchmark::State& state)
{
    ToolsBenchWorld& world = ToolsBenchWorld::Instance();
    // The editor is filled once and only the dialog is rebuilt each iteration, so the same text is
    // walked every time.
    QTextEdit edit;
    edit.setPlainText(world.text());
    for (auto _ : state) {
        // The whole walk runs in the constructor: every word is known.
        SpellCheckerDialog dialog(edit, &edit);
        benchmark::DoNotOptimize(&dialog);
    }
    state.counters["words"] = static_cast<double>(world.words().size());
}
// Fixed at two iterations because each walk covers the whole 1 MiB text.
BENCHMARK(BM_SpellCheckWalk)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BareHunspellSpell(benchmark::State& state)
{
    ToolsBenchWorld& world = ToolsBenchWorld::Instance();
    // Taken after Instance(), so the pointer belongs to the freshly reset checker.
    Hunspell* hunspell = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance()->getSpellChecker();
    for (auto _ : state) {
        int known = 0;
        for (const std::string& word : world.words())
            known += hunspell->spell(word) ? 1 : 0;
        // A miss would mean a different dictionary. The benchmark is skipped, and break leaves the
        // loop, because SkipWithError does not stop it.
        if (known != static_cast<int>(world.words().size())) {
            state.SkipWithError("a known word was not known");
            break;
        }
    }
}
BENCHMARK(BM_BareHunspellSpell)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_IconMenuOf215Icons(benchmark::State& state)
{
    ToolsBenchWorld::Instance();
    QToolButton button;
    // Built once and bound to the button; each call rebuilds the menu with the given arguments.
    const content::icons::CInitIconSelectionToolButton build(&button);
    for (auto _ : state) {
        build(QStringLiteral("benchfixture"), QStringLiteral("24px"));
        benchmark::DoNotOptimize(button.menu());
    }
    // Checked after the loop, so only the last menu built is judged.
    if (button.menu() == nullptr || button.menu()->actions().size() < 215)
        state.SkipWithError("the icons are not all in the menu");
    else
        state.counters["icons"] = static_cast<double>(button.menu()->actions().size());
    // QToolButton::setMenu does not take ownership, so the last menu must be deleted here.
    delete button.menu();
}
BENCHMARK(BM_IconMenuOf215Icons)->Unit(benchmark::kMicrosecond);

void BM_BareTextMenuOf215Actions(benchmark::State& state)
{
    ToolsBenchWorld::Instance();
    QToolButton button;
    for (auto _ : state) {
        auto* menu = new QMenu;
        for (int i = 0; i < 215; ++i)
            menu->addAction(QStringLiteral("fixture icon %1").arg(i))->setData(i);
        QMenu* previous = button.menu();
        button.setMenu(menu);
        delete previous;
        button.setDefaultAction(menu->actions().first());
    }
    delete button.menu();
}
BENCHMARK(BM_BareTextMenuOf215Actions)->Unit(benchmark::kMicrosecond);

} // namespace
