// Every name transform over 1,000,000 generated names of 10 to 60 characters, in names per
// second, next to QString::toLower over the same names as the reference measured in the same run.
//   bench_transforms [COUNT]          measure
//   bench_transforms --write FILE     write the names, one per line in UTF-8, for bench/filter/run.sh

#include "core/cleanup/CCleanupTransform.h"
#include "core/cleanup/SimpleCleanup.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/Capitalization.h"
#include "core/tools/Enumeration.h"
#include "core/tools/FileEndings.h"
#include "core/tools/Manipulation.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Names that look like a download folder: words, separators, numbers, escapes, tags, accents.
std::vector<QString> GenerateNames(size_t count) {
    // The lists mix what the transforms act on: escapes, brackets, apostrophes, dots between
    // digits, both letter cases and letters outside ASCII.
    static const char16_t* const words[] = {u"the",     u"Best",   u"SONG",    u"live",   u"track",
                                            u"01",      u"2004",   u"holiday", u"IMG",    u"Müller",
                                            u"Äpfel",   u"straße", u"don't",   u"s01e02", u"[x264]",
                                            u"(remix)", u"%20",    u"shared",  u"www.",   u"part1.5"};
    static const char16_t* const separators[] = {u" ", u"_", u".", u"-", u" - ", u"+", u"  "};
    static const char16_t* const endings[] = {u".mp3", u".jpg", u".txt", u".tar.gz", u".MKV", u"", u".avi"};
    // A fixed seed gives the same names on every run. Plain remainders are used below because the
    // standard fixes the output of mt19937 but not that of its distributions, so a file from
    // --write holds the names that are measured.
    std::mt19937 random(20261222);
    std::vector<QString> names;
    names.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // The remainder is 0 to 50, so lengths run from 10 to 60, ending included.
        const qsizetype length = 10 + qsizetype(random() % 51);
        const QString ending = QString::fromUtf16(endings[random() % std::size(endings)]);
        QString name;
        // The last word may overshoot, and the cut below takes the excess from the stem, never
        // from the ending. With length 10 and ".mp3", "holiday" makes 11, so the stem is cut to 6
        // and the name is "holida.mp3". The longest ending has 7 characters, which leaves at least
        // 3 for the stem.
        while (name.size() + ending.size() < length) {
            if (!name.isEmpty())
                name += QString::fromUtf16(separators[random() % std::size(separators)]);
            name += QString::fromUtf16(words[random() % std::size(words)]);
        }
        name.truncate(length - ending.size());
        name += ending;
        names.push_back(name);
    }
    return names;
}

// The checksum is the sum of the result lengths. It makes use of each result, so the calls cannot
// be dropped as dead code, and it shows when a change alters the lengths a transform produces.
struct Result {
    double namesPerSecond;
    size_t checksum;
};

// Every transform, the reference included, is called through the same std::function type, so the
// cost of that call is in all the rates alike. The position in the list is passed as the index
// that the enumerations number by.
Result Measure(const std::vector<QString>& names,
               const std::function<QString(const QString&, int)>& transform) {
    size_t checksum = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (size_t i = 0; i < names.size(); ++i)
        checksum += size_t(transform(names[i], int(i)).size());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    return {double(names.size()) / elapsed.count(), checksum};
}

} // namespace

int main(int argc, char** argv) {
    // The QByteArray makes this a comparison of text rather than of pointers.
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // The words and separators hold no line break, so the file has exactly one line per name.
        // A short write gives exit code 1.
        QByteArray text;
        for (const QString& name : GenerateNames(1000000))
            text += name.toUtf8() + '\n';
        return file.write(text) == text.size() ? 0 : 1;
    }
    const size_t count = argc == 2 ? size_t(std::atol(argv[1])) : 1000000;
    const std::vector<QString> names = GenerateNames(count);
    const ProgramSettings d;

    // The transforms are built once, ahead of the timing, so the rates cover applying them and not
    // setting them up.
    const CCleanupTransform cleanup(d.FilenameCleanups);
    const CSimpleCleanupTransform simpleDefault(d.SimpleCleanupOptions, d.SimpleCleanupSearch,
                                                d.SimpleCleanupReplace, d.SimpleCleanupSearchChars,
                                                d.SimpleCleanupReplaceChars);
    // 127 sets the seven lowest option bits together, against the default options in the case
    // before.
    const CSimpleCleanupTransform simpleAll(127, QStringLiteral("song"), QStringLiteral("Tune"),
                                            d.SimpleCleanupSearchChars, d.SimpleCleanupReplaceChars);
    // The arguments are mode, whether to add at the beginning, start, length, mask and letters;
    // those without a part in a case are left empty.
    const CEnumerationTransform numbers(EnumerationMode::Numbers, false, 0, 3, {}, {});
    const CEnumerationTransform numberMask(EnumerationMode::NumbersByMask, true, 0, 3,
                                           QStringLiteral("%o_%n"), {});
    const CEnumerationTransform letters(EnumerationMode::Letters, true, 0, 2, {}, QStringLiteral("A"));
    const CEnumerationTransform letterMask(EnumerationMode::LettersByMask, true, 0, 2,
                                           QStringLiteral("%n-%o"), QStringLiteral("aa"));

    // The std::function lets plain lambdas and the transform objects, which are callable with a
    // name and an index, share one table.
    struct Case {
        const char* name;
        std::function<QString(const QString&, int)> transform;
    };
    // The reference must stay first: the loop below takes the first rate it measures as the base
    // for the last column.
    const std::vector<Case> cases = {
        {"reference QString::toLower", [](const QString& s, int) { return s.toLower(); }},
        {"cleanup", cleanup},
        {"simple cleanup (options 3)", simpleDefault},
        {"simple cleanup (options 127)", simpleAll},
        {"basic simple cleanup", [](const QString& s, int) { return BasicSimpleCleanup(s); }},
        {"capitalization 1",
         [](const QString& s, int) { return CapitalizeName(s, CapitalizationMode::AllCapital); }},
        {"capitalization 3",
         [](const QString& s, int) { return CapitalizeName(s, CapitalizationMode::FirstCharacterCapital); }},
        {"capitalization 4",
         [](const QString& s, int) { return CapitalizeName(s, CapitalizationMode::EveryWordCapital); }},
        {"capitalization 6",
         [](const QString& s, int) { return CapitalizeName(s, CapitalizationMode::EndingSmall); }},
        {"enumeration 1 (end)", numbers},
        {"enumeration 2 (mask)", numberMask},
        {"enumeration 3 (letters)", letters},
        {"enumeration 4 (letter mask)", letterMask},
        {"file endings 2",
         [](const QString& s, int) {
             // The _qs literals are built at compile time, so the parameters add no allocation to
             // each call.
             return ChangeFileEnding(s, FileEndingMode::RemoveEnding, u"mp3"_qs, {});
         }},
        {"file endings 4",
         [](const QString& s, int) {
             return ChangeFileEnding(s, FileEndingMode::ReplaceAllEndings, {}, u"png"_qs);
         }},
        {"file endings 5",
         [](const QString& s, int) {
             // One of the seven endings is ".jpg", so about one name in seven carries the old
             // ending given here.
             return ChangeFileEnding(s, FileEndingMode::ReplaceEnding, u"jpg"_qs, u"png"_qs);
         }},
        {"manipulation 1",
         [](const QString& s, int) { return ManipulateName(s, ManipulationMode::AddPrefix, u"new_"_qs); }},
        {"manipulation 2",
         [](const QString& s, int) { return ManipulateName(s, ManipulationMode::AddSuffix, u"_v2"_qs); }},
        {"manipulation 3",
         [](const QString& s, int) { return ManipulateName(s, ManipulationMode::ByMask, u"%o - copy"_qs); }},
    };
    std::printf("%zu names of 10 to 60 characters, one core\n", names.size());
    std::printf("%-30s %14s %12s %12s\n", "transform", "names/s", "vs 1M/s", "vs reference");
    double reference = 0;
    for (const Case& c : cases) {
        // The better of two runs, so that a page fault storm on the first does not count.
        Result best = Measure(names, c.transform);
        // Both runs get the same names and indexes, so only their speed should differ.
        const Result second = Measure(names, c.transform);
        if (second.namesPerSecond > best.namesPerSecond)
            best = second;
        // Zero only until the first case is done, so that row shows 1.00x against itself.
        if (reference == 0)
            reference = best.namesPerSecond;
        // At 2,500,000 names per second, with a reference of 10,000,000, the two ratios print as
        // 2.50x and 0.25x.
        std::printf("%-30s %14.0f %11.2fx %11.2fx   (checksum %zu)\n", c.name, best.namesPerSecond,
                    best.namesPerSecond / 1e6, best.namesPerSecond / reference, best.checksum);
    }
    return 0;
}
