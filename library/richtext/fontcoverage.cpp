#include "fontcoverage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <fontconfig/fontconfig.h>

#include "richtextbudgets.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char32_t CodePoints = 0x110000;
// The marks a block takes at most: as many format changes as the pre-scan
// allows a block.
constexpr int MarksPerBlock = RichTextBudgets::MAX_BLOCK_RUNS / 4;

struct Coverage
{
    // A bit for each character that some font draws; empty when every
    // character counts as drawn.
    std::vector<quint64> drawn;

    bool covers(char32_t character) const
    {
        return drawn.empty() || (character < CodePoints && ((drawn[character / 64] >> (character % 64)) & 1) != 0);
    }
};

// A family as fontconfig names it, for comparing with the toolkit's names.
QString FamilyKey(const QString& family)
{
    return family.trimmed().toCaseFolded();
}

// Whether every family the toolkit knows is one that fontconfig lists: the
// toolkit names a family that more foundries make "Family [Foundry]", and
// has three generic families of its own that fontconfig resolves.
bool ToolkitFamiliesListed(const std::set<QString>& listed)
{
    for (QString family : QFontDatabase::families()) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        if (foundry > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(foundry);
        const QString key = FamilyKey(family);
        if (key == QLatin1String("serif") || key == QLatin1String("sans serif") || key == QLatin1String("monospace"))
            continue;
        if (listed.count(key) == 0)
            return false;
    }
    return true;
}

std::shared_ptr<const Coverage> ReadCoverage()
{
    auto coverage = std::make_shared<Coverage>();
    if (QGuiApplication::instance() == nullptr || !FcInit())
        return coverage;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
    FcFontSet* fonts = pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    if (fonts == nullptr)
        return coverage;
    std::vector<quint64> drawn(CodePoints / 64);
    std::set<QString> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int at = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, at, &family) == FcResultMatch; ++at)
            families.insert(FamilyKey(QString::fromUtf8(reinterpret_cast<const char*>(family))));
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch)
            continue;
        FcChar32 page[FC_CHARSET_MAP_SIZE];
        FcChar32 next = 0;
        for (FcChar32 base = FcCharSetFirstPage(characters, page, &next); base != FC_CHARSET_DONE;
             base = FcCharSetNextPage(characters, page, &next)) {
            for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
                const FcChar32 first = base + static_cast<FcChar32>(word) * 32;
                if (first >= CodePoints)
                    break;
                drawn[first / 64] |= static_cast<quint64>(page[word]) << (first % 64);
            }
        }
    }
    FcFontSetDestroy(fonts);
    if (ToolkitFamiliesListed(families))
        coverage->drawn = std::move(drawn);
    return coverage;
}

std::recursive_mutex CoverageLock;
std::shared_ptr<const Coverage> CurrentCoverage;

std::shared_ptr<const Coverage> GetCoverage()
{
    const std::lock_guard<std::recursive_mutex> lock(CoverageLock);
    if (!CurrentCoverage) {
        CurrentCoverage = ReadCoverage();
        // Application fonts added or removed, or the system's fonts changed.
        static bool watching = false;
        if (!watching && QGuiApplication::instance() != nullptr) {
            watching = true;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
                const std::lock_guard<std::recursive_mutex> reset(CoverageLock);
                CurrentCoverage.reset();
            });
        }
    }
    return CurrentCoverage;
}

// Latin-1's printable characters: in every text font, and never read
// against the coverage.
bool Plain(char16_t unit)
{
    return unit < 0x80 || (unit >= 0xa0 && unit <= 0xff);
}

// Where the run of such characters that starts at `at` ends.
qsizetype PlainRunEnd(const char16_t* units, qsizetype at, qsizetype end)
{
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xff80));
    const __m128i zero = _mm_setzero_si128();
    while (end - at >= 8) {
        const __m128i unit = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(unit, high), zero)) != 0xffff)
            break;
        at += 8;
    }
#endif
    while (at < end && Plain(units[at]))
        ++at;
    return at;
}

// The document's own characters (block and frame boundaries, objects) are
// drawn by none and never marked.
bool Structural(char32_t character)
{
    return character == QChar::ParagraphSeparator || character == QChar::LineSeparator
        || character == QChar::ObjectReplacementCharacter || character == 0xfdd0 || character == 0xfdd1;
}

} // namespace

bool FontCoverage::covers(char32_t character)
{
    if (character < 0x100 && Plain(static_cast<char16_t>(character)))
        return true;
    return GetCoverage()->covers(character);
}

bool FontCoverage::markUndrawn(QTextDocument& document)
{
    // The raw text's indexes are the document's positions.
    const QString text = document.toRawText();
    const char16_t* const units = QStringView(text).utf16();
    const qsizetype end = text.size();
    const auto characterAt = [units, end](qsizetype at, qsizetype& width) {
        width = 1;
        if (QChar::isHighSurrogate(units[at]) && at + 1 < end && QChar::isLowSurrogate(units[at + 1])) {
            width = 2;
            return QChar::surrogateToUcs4(units[at], units[at + 1]);
        }
        return static_cast<char32_t>(units[at]);
    };
    std::shared_ptr<const Coverage> coverage;
    std::vector<std::pair<int, int>> runs;
    for (qsizetype at = PlainRunEnd(units, 0, end); at < end; at = PlainRunEnd(units, at, end)) {
        qsizetype width = 1;
        const char32_t character = characterAt(at, width);
        if (!Plain(units[at]) && !Structural(character) && !QChar::isSurrogate(character)) {
            if (!coverage)
                coverage = GetCoverage();
            if (!coverage->covers(character)) {
                if (!runs.empty() && runs.back().second == at)
                    runs.back().second = static_cast<int>(at + width);
                else
                    runs.emplace_back(static_cast<int>(at), static_cast<int>(at + width));
            }
        }
        at += width;
    }
    if (runs.empty())
        return false;

    // Each mark is a format change more for the layout, which costs more
    // than the walk it saves when the runs are short and many: two runs in
    // text of one format become one mark when the text's own font draws what
    // lies between them, which the mark then leaves as it was; and a block
    // takes no more marks than a block is allowed format changes.
    struct PrimaryFont
    {
        QRawFont font;
        std::array<signed char, 128> ascii;
    };
    std::unordered_map<int, PrimaryFont> primaryFonts;
    const auto drawnByOwnFont = [&](const QTextFragment& fragment, qsizetype from, qsizetype to) {
        auto found = primaryFonts.find(fragment.charFormatIndex());
        if (found == primaryFonts.end()) {
            PrimaryFont primary{QRawFont::fromFont(fragment.charFormat().font().resolve(document.defaultFont())), {}};
            primary.ascii.fill(-1);
            found = primaryFonts.emplace(fragment.charFormatIndex(), std::move(primary)).first;
        }
        PrimaryFont& primary = found->second;
        for (qsizetype at = from; at < to;) {
            qsizetype width = 1;
            const char32_t character = characterAt(at, width);
            bool drawn = false;
            if (character < 128) {
                if (primary.ascii[character] < 0)
                    primary.ascii[character] = primary.font.supportsCharacter(character) ? 1 : 0;
                drawn = primary.ascii[character] == 1;
            } else {
                drawn = primary.font.supportsCharacter(character);
            }
            if (!drawn)
                return false;
            at += width;
        }
        return true;
    };
    std::vector<std::pair<int, int>> marks;
    auto run = runs.cbegin();
    for (QTextBlock block = document.begin(); block.isValid() && run != runs.cend(); block = block.next()) {
        if (run->first >= block.position() + block.length())
            continue;
        int blockMarks = 0;
        for (auto it = block.begin(); !it.atEnd() && run != runs.cend(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentEnd = fragment.position() + fragment.length();
            int first = -1;
            int last = -1;
            while (run != runs.cend() && run->first < fragmentEnd) {
                const int from = std::max(run->first, fragment.position());
                const int to = std::min(run->second, fragmentEnd);
                if (first >= 0 && drawnByOwnFont(fragment, last, from)) {
                    last = to;
                } else {
                    if (first >= 0 && blockMarks++ < MarksPerBlock)
                        marks.emplace_back(first, last);
                    first = from;
                    last = to;
                }
                if (run->second > fragmentEnd)
                    break;
                ++run;
            }
            if (first >= 0 && blockMarks++ < MarksPerBlock)
                marks.emplace_back(first, last);
        }
    }

    const bool undo = document.isUndoRedoEnabled();
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    QTextCharFormat alone;
    alone.setFontStyleStrategy(QFont::NoFontMerging);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto& [first, last] : marks) {
        cursor.setPosition(first);
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(alone);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
    return !marks.empty();
}
