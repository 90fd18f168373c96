// Serializing and parsing the largest payloads the client handles: a folder's
// worth of documents in one select reply, and one document at the 1 MiB body
// limit of the editor.

#include <string>

#include <benchmark/benchmark.h>

#include "arenareply.h"
#include "document3.pb.h"
#include "selectdocumentreply3.pb.h"

namespace {

namespace kd = kvis::data;

// Fixed values, so every document carries an identical descriptor.
void FillDescriptor(kd::SecurityDescriptor& descriptor)
{
    descriptor.set_active(1);
    descriptor.set_active_region("America/New_York");
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("18:00:00");
    descriptor.set_audits(0);
    descriptor.set_password("");
    descriptor.set_permissions(0x3FF);
    descriptor.set_session_duration(3600);
    descriptor.set_expiration_date("9999-12-31 00:00:00");
    descriptor.set_expiration_action(0);
}

// Only the id and the name vary between documents; the body string is shared by the caller.
void FillDocument(kd::Document& document, int id, const std::string& body)
{
    document.set_document_id(id);
    document.set_document_user_id(17);
    document.set_document_folder_id(42);
    document.set_document_name("Quarterly report " + std::to_string(id));
    document.set_document_description("Figures and notes for the quarter");
    document.set_document_properties(0);
    document.set_document_creation_date("2024-03-01 09:15:27.123456");
    document.set_document_modification_date("2024-03-02 16:40:03.654321");
    document.set_document_body(body);
    document.set_document_body_format(0);
    FillDescriptor(*document.mutable_document_security_descriptor());
    document.mutable_sys_period()->set_from("2024-03-02 16:40:03.654321");
    document.mutable_sys_period()->set_to("9999-12-31 00:00:00");
}

// Returns exactly `bytes` bytes: whole paragraphs while they fit, then spaces. With an 80-byte
// paragraph and bytes 512, six paragraphs give 480 bytes, padded with 32 spaces. If bytes is
// smaller than one paragraph, the body is all spaces.
std::string HtmlBody(std::size_t bytes)
{
    const std::string paragraph = "<p>The quick brown fox jumps over the lazy dog; \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 12.</p>\n";
    std::string body;
    body.reserve(bytes + paragraph.size());
    // Using <= keeps a paragraph that ends exactly at the limit.
    while (body.size() + paragraph.size() <= bytes)
        body += paragraph;
    body.append(bytes - body.size(), ' ');
    return body;
}

// Built on first use by the lambda-initialized static: 10 000 documents, each with a 512-byte
// body, shared by every benchmark that uses it.
const kd::SelectDocumentReply& ManyDocuments()
{
    static const kd::SelectDocumentReply reply = [] {
        kd::SelectDocumentReply r;
        const std::string body = HtmlBody(512);
        for (int id = 1; id <= 10000; ++id)
            FillDocument(*r.add_document(), id, body);
        return r;
    }();
    return reply;
}

const kd::Document& LargeDocument()
{
    static const kd::Document document = [] {
        kd::Document d;
        FillDocument(d, 1, HtmlBody(1048576));
        return d;
    }();
    return document;
}

// The wire string is reused across iterations. Bytes processed multiplies the final size by the
// iteration count, which holds because each serialization of the same message has the same size.
void SerializeMessage(benchmark::State& state, const google::protobuf::Message& message)
{
    std::string wire;
    for (auto _ : state) {
        message.SerializeToString(&wire);
        benchmark::DoNotOptimize(wire.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wire.size()));
}

template <typename T>
void ParseMessage(benchmark::State& state, const T& source)
{
    // Serialized once before the loop, so only parsing is timed.
    const std::string wire = source.SerializeAsString();
    // Declared outside the loop, so each ParseFromString clears and refills the same message and
    // reuses its storage.
    T parsed;
    for (auto _ : state) {
        if (!parsed.ParseFromString(wire))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wire.size()));
}

// A listing as the client reads it: one reply, parsed on its arena, used,
// then gone with all its records.
template <typename T>
void ParseOnArena(benchmark::State& state, const T& source)
{
    const std::string wire = source.SerializeAsString();
    for (auto _ : state) {
        // A new reply on each pass is destroyed at the end of the iteration, so freeing the arena
        // is timed along with parsing.
        data::ArenaReply<T> parsed;
        if (!parsed.parse(wire))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&parsed.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wire.size()));
}

// What the client's listings did before they read on an arena: a fresh
// message on the heap per reply, its records freed with it.
template <typename T>
void ParseFresh(benchmark::State& state, const T& source)
{
    const std::string wire = source.SerializeAsString();
    for (auto _ : state) {
        // Constructed and destroyed in every iteration, so heap allocation and freeing of every
        // record are inside the timing.
        T parsed;
        if (!parsed.ParseFromString(wire))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wire.size()));
}

void BM_SerializeSelectDocumentReply10000(benchmark::State& state) { SerializeMessage(state, ManyDocuments()); }
void BM_ParseSelectDocumentReply10000(benchmark::State& state) { ParseOnArena(state, ManyDocuments()); }
// Before the arena: the same reply parsed again and again into one message on
// the heap, whose records are reused.
void BM_ParseSelectDocumentReply10000Heap(benchmark::State& state) { ParseMessage(state, ManyDocuments()); }
void BM_ParseSelectDocumentReply10000Fresh(benchmark::State& state) { ParseFresh(state, ManyDocuments()); }
void BM_SerializeDocument1MiB(benchmark::State& state) { SerializeMessage(state, LargeDocument()); }
// The 1 MiB document goes through ParseMessage, reusing one message across iterations.
void BM_ParseDocument1MiB(benchmark::State& state) { ParseMessage(state, LargeDocument()); }

BENCHMARK(BM_SerializeSelectDocumentReply10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSelectDocumentReply10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSelectDocumentReply10000Heap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSelectDocumentReply10000Fresh)->Unit(benchmark::kMillisecond);
// Microseconds, because a single document is far smaller than the 10 000-document reply.
BENCHMARK(BM_SerializeDocument1MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseDocument1MiB)->Unit(benchmark::kMicrosecond);

}  // namespace
