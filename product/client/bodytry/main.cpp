// Tries one received body for the client, out of its window's way: reads it
// and lays it out as a reading pane (or an editor) does, on the offscreen
// platform, and says what that cost. The client runs this program under a
// CPU-time and a memory limit and kills it when it does not answer in time.
//
// Standard input: the request (TriedRequest).
// Standard output, once the body is laid out:
//   laid-out 1
//   cpu-ms <CPU milliseconds the read and the layout took>
//   peak-growth-kib <growth of the peak resident memory meanwhile>
// Exit code 0 when the body is within the budget, 3 when it is not, 2 when
// the request cannot be read.
#include <sys/resource.h>

#include <cstdio>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QScrollBar>
#include <QString>

#include "bodytryroad.h"
#include "inplacebodytryroad.h"
#include "textreader.h"
#include "trieddocument.h"
#include "triedrequest.h"

namespace {

struct Usage
{
    long long cpuMs;
    long long peakKiB;
};

Usage Now()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
    return {micros / 1000, usage.ru_maxrss};
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<TriedRequest> read = TriedRequest::read(stdin);
    if (!read)
        return 2;
    TriedRequest& request = *read;
    QApplication application(argc, argv);
    // The pane here is the try: it lays the body out where it stands.
    const InPlaceBodyTryRoad inPlace;
    BodyTryRoad::setCurrent(&inPlace);
    TextReader reader;
    auto* document = new TriedDocument(&reader);
    reader.setDocument(document);
    reader.setReadOnly(!request.editing);
    reader.resize(std::max(request.width, 1) + 2 * reader.frameWidth(), 768);
    reader.show();
    const QString html = QString::fromUtf8(request.html);
    request.html = QByteArray();

    const Usage before = Now();
    if (request.editing)
        reader.setEditableHtml(html);
    else
        reader.setReceivedHtml(html);
    // Laid out whole, and painted at its top and at its end, as a pane that
    // is read is.
    document->documentLayout()->documentSize();
    QImage canvas(reader.size(), QImage::Format_ARGB32_Premultiplied);
    reader.render(&canvas);
    reader.verticalScrollBar()->setValue(reader.verticalScrollBar()->maximum());
    reader.render(&canvas);
    const Usage after = Now();

    const long long cpuMs = after.cpuMs - before.cpuMs;
    std::printf("laid-out 1\ncpu-ms %lld\npeak-growth-kib %lld\n", cpuMs, after.peakKiB - before.peakKiB);
    std::fflush(stdout);
    return cpuMs <= request.budgetMs ? 0 : 3;
}
