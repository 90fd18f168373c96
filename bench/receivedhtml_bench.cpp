// Received bodies that held the GUI thread without bounds: 26 nested tables
// (884 bytes) and a table with cellpadding 2147483647, bounded and laid out in
// the chain pane's document; a table just within the layout budget; a
// mebibyte of tables nested as deep as the bounds allow; each against the yardstick of a bare QTextDocument::setHtml
// and layout of a plain body of the same size.
#include <QAbstractTextDocumentLayout>
#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "htmlbounds.h"
#include "textdocument.h"

namespace {

QString NestedTables(int depth)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("x");
}

QString HugePadding()
{
    return QStringLiteral("<table cellpadding=\"2147483647\"><tr><td>a</td></tr></table>");
}

// A table of 4 400 cells: just within the layout budget, so laid out whole.
QString TableAtTheBudget()
{
    const QString row = QStringLiteral("<tr>") + QStringLiteral("<td>a</td>").repeated(44) + QStringLiteral("</tr>");
    return QStringLiteral("<table border=\"1\">") + row.repeated(100) + QStringLiteral("</table>");
}

// Tables nested to the bound, side by side, for a mebibyte.
QString NestedMebibyte()
{
    const QString nest = QStringLiteral("<table border=\"1\"><tr><td>").repeated(HtmlBounds::MAX_TABLE_DEPTH)
        + QStringLiteral("cell text") + QStringLiteral("</td></tr></table>").repeated(HtmlBounds::MAX_TABLE_DEPTH);
    return nest.repeated(1024 * 1024 / nest.size());
}

QString PlainBody(qsizetype size)
{
    const QString paragraph = QStringLiteral("<p>The travel budget is under review this quarter.</p>");
    return paragraph.repeated(size / paragraph.size() + 1);
}

int TableDepth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, TableDepth(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

void LayOutReceived(benchmark::State& state, const QString& body)
{
    bench::EnsureApplication();
    for (auto _ : state) {
        TextDocument document;
        document.setHtml(HtmlBounds::apply(body));
        document.setTextWidth(600);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        state.PauseTiming();
        const bool bounded = TableDepth(document.rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH;
        state.ResumeTiming();
        if (!bounded) {
            state.SkipWithError("the body was not bounded");
            break;
        }
    }
}

void LayOutBare(benchmark::State& state, const QString& body)
{
    bench::EnsureApplication();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(body);
        document.setTextWidth(600);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}

void BM_ReceivedNestedTables(benchmark::State& state)
{
    LayOutReceived(state, NestedTables(26));
}
BENCHMARK(BM_ReceivedNestedTables)->Unit(benchmark::kMillisecond);

void BM_ReceivedHugeCellPadding(benchmark::State& state)
{
    LayOutReceived(state, HugePadding());
}
BENCHMARK(BM_ReceivedHugeCellPadding)->Unit(benchmark::kMillisecond);

void BM_BarePlainBodyOfNestedTablesSize(benchmark::State& state)
{
    LayOutBare(state, PlainBody(NestedTables(26).size()));
}
BENCHMARK(BM_BarePlainBodyOfNestedTablesSize)->Unit(benchmark::kMillisecond);

void BM_ReceivedTableAtTheBudget(benchmark::State& state)
{
    bench::EnsureApplication();
    const QString body = TableAtTheBudget();
    if (HtmlBounds::apply(body) != body) {
        state.SkipWithError("the table was cut");
        return;
    }
    LayOutReceived(state, body);
}
BENCHMARK(BM_ReceivedTableAtTheBudget)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BarePlainBodyOfTableSize(benchmark::State& state)
{
    LayOutBare(state, PlainBody(TableAtTheBudget().size()));
}
BENCHMARK(BM_BarePlainBodyOfTableSize)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReceivedMebibyteOfNestedTables(benchmark::State& state)
{
    LayOutReceived(state, NestedMebibyte());
}
BENCHMARK(BM_ReceivedMebibyteOfNestedTables)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BarePlainMebibyte(benchmark::State& state)
{
    LayOutBare(state, PlainBody(NestedMebibyte().size()));
}
BENCHMARK(BM_BarePlainMebibyte)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
