// Listings into the document browser's main pane against a bare QListWidget
// fill of as many rows in the same run, with the same view settings (one row
// height): documents (with the identity look-up that keeps each document
// once) and document keys (with the key validator for each). The pane is
// shown and laid out, as the window shows it. Each also reports the heap its
// rows hold (bytes_per_row), the pane against the bare list.
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "mainpanelistwidget.h"

namespace {

using bench::EnsureApplication;

// Bytes of heap in use now.
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

std::vector<kvis::data::Document> Documents(int count)
{
    std::vector<kvis::data::Document> documents(count);
    for (int i = 0; i < count; ++i) {
        documents[i].set_document_id(i + 1);
        documents[i].set_document_user_id(7);
        documents[i].set_document_folder_id(3);
        documents[i].set_document_name("Document " + std::to_string(i + 1));
        documents[i].set_document_description("Description of document " + std::to_string(i + 1));
        documents[i].set_document_creation_date("2026-06-15 10:00:00");
    }
    return documents;
}

std::vector<kvis::data::DocumentKey> DocumentKeys(int count)
{
    std::vector<kvis::data::DocumentKey> keys(count);
    for (int i = 0; i < count; ++i) {
        kvis::data::DocumentKey& key = keys[i];
        key.mutable_document_key_document()->set_document_id(i + 1);
        key.mutable_document_key_document()->set_document_name("Document " + std::to_string(i + 1));
        key.mutable_document_key_user()->set_user_id(7);
        key.mutable_document_key_owner()->set_user_id(8);
        key.set_document_key_properties(i % 2);
        auto* descriptor = key.mutable_document_key_security_descriptor();
        descriptor->set_active(0xFFFFF);
        descriptor->set_active_from("00:00:00");
        descriptor->set_active_to("00:00:00");
        descriptor->set_permissions(65);
        descriptor->set_expiration_date("9999-12-31 00:00:00");
    }
    return keys;
}

// The yardstick: as many rows of a text and an icon in a bare list widget,
// which, as the pane, has one row height.
void BM_BareListWidgetFill(benchmark::State& state)
{
    EnsureApplication();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> names(count);
    for (int i = 0; i < count; ++i)
        names[i] = "Document " + std::to_string(i + 1);
    const QIcon icon(QStringLiteral(":icons/32x32/document_empty.png"));
    QListWidget list;
    list.setUniformItemSizes(true);
    list.show();
    double held = 0;
    for (auto _ : state) {
        const double before = HeapInUse();
        for (const std::string& name : names)
            list.addItem(new QListWidgetItem(icon, QString::fromStdString(name)));
        QCoreApplication::processEvents();
        state.PauseTiming();
        held = HeapInUse() - before;
        if (list.count() != count)
            state.SkipWithError("rows missing");
        list.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["bytes_per_row"] = held / count;
}

template <class Record, void (MainPaneListWidget::*Add)(const Record&)>
void Fill(benchmark::State& state, const std::vector<Record>& records)
{
    MainPaneListWidget pane(nullptr);
    pane.show();
    double held = 0;
    for (auto _ : state) {
        const double before = HeapInUse();
        for (const Record& record : records)
            (pane.*Add)(record);
        QCoreApplication::processEvents();
        state.PauseTiming();
        held = HeapInUse() - before;
        if (pane.count() != static_cast<int>(records.size()))
            state.SkipWithError("rows missing");
        pane.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
    state.counters["bytes_per_row"] = held / static_cast<double>(records.size());
}

void BM_MainPaneDocuments(benchmark::State& state)
{
    EnsureApplication();
    Fill<kvis::data::Document, &MainPaneListWidget::addDocumentItem>(state, Documents(int(state.range(0))));
}

void BM_MainPaneDocumentKeys(benchmark::State& state)
{
    EnsureApplication();
    Fill<kvis::data::DocumentKey, &MainPaneListWidget::addDocumentKeyItem>(state, DocumentKeys(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_BareListWidgetFill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainPaneDocuments)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainPaneDocumentKeys)->Arg(10000)->Unit(benchmark::kMillisecond);
