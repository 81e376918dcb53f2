// Random UTF-16 names and parameters through every name transform and the Rename Tools checks.
// Besides the sanitizers, it checks what must hold for any input: no transform hangs or crashes,
// cleanups never grow a name, the tools leave no white space at the ends, letter codes round-trip.

#include "cleanup/CCleanupTransform.h"
#include "cleanup/NameCharacters.h"
#include "cleanup/SimpleCleanup.h"
#include "settings/ProgramSettings.h"
#include "tools/Capitalization.h"
#include "tools/Enumeration.h"
#include "tools/FileEndings.h"
#include "tools/Manipulation.h"
#include "tools/RenameToolChecks.h"
#include "tools/RenameTools.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string_view>

namespace {

// Characters the transforms treat specially, so that short inputs reach every branch.
constexpr std::u16string_view kInteresting = u"%._+=[](){}' \t\r\n\"\\/:*?<>|`0123456789aAfFnNoOzZ\u00B2\u00B4"
                                             u"\u00A0\u00C4\u00E4\u00D7\u00DF\u0663\u3000\uFEFF";

QString TakeText(FuzzedDataProvider& data, size_t maxLength) {
    const size_t length = data.ConsumeIntegralInRange<size_t>(0, maxLength);
    QString text;
    text.reserve(qsizetype(length));
    for (size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
        const int kind = data.ConsumeIntegralInRange<int>(0, 3);
        if (kind < 2)
            text += QChar(kInteresting[data.ConsumeIntegralInRange<size_t>(0, kInteresting.size() - 1)]);
        else if (kind == 2)
            text += QChar(char16_t(0xD800 + data.ConsumeIntegralInRange<int>(0, 0x7FF))); // surrogates
        else
            text += QChar(data.ConsumeIntegral<uint16_t>());
    }
    return text;
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool HasNoOuterWhiteSpace(const QString& text) {
    return text.isEmpty() || (!NameCharacters::IsWhiteSpace(text.front().unicode()) &&
                              !NameCharacters::IsWhiteSpace(text.back().unicode()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QString filter = TakeText(data, 24);
    const int32_t options = data.ConsumeIntegral<int32_t>();
    const QString search = TakeText(data, 6);
    const QString replacement = TakeText(data, 6);
    const QString searchChars = TakeText(data, 16);
    const QString replaceChars = TakeText(data, 16);
    const int mode = data.ConsumeIntegralInRange<int>(-1, 8);
    const bool addBegin = data.ConsumeBool();
    const int32_t start = data.ConsumeIntegral<int32_t>();
    const int32_t length = data.ConsumeIntegral<int32_t>();
    const int64_t index = data.ConsumeIntegral<int64_t>();
    const QString mask = TakeText(data, 12);
    const QString letters = TakeText(data, 20);
    const QString oldEnding = TakeText(data, 6);
    const QString newEnding = TakeText(data, 6);
    const QString name = TakeText(data, 400);

    const QString cleaned = CCleanupTransform(filter).Apply(name);
    Require(cleaned.size() <= name.size());
    for (QChar c : cleaned)
        Require(!QStringView(u"_+=\\\"/:*?<>|").contains(c));
    Require(HasNoOuterWhiteSpace(cleaned));

    const QString simple = CSimpleCleanupTransform(options, search, replacement, searchChars, replaceChars).Apply(name);
    Require(!simple.contains(u'\r') || (options & (SearchReplace | ReplaceChars)));
    const ProgramSettings defaults;
    Require(BasicSimpleCleanup(name) ==
            CSimpleCleanupTransform(3, {}, {}, defaults.SimpleCleanupSearchChars, defaults.SimpleCleanupReplaceChars)
                .Apply(name));
    Require(DecodeHexEscapes(name).size() <= name.size());
    ReplaceAll(name, search, replacement, options & 1);

    const QString capitalized = CapitalizeName(name, mode);
    Require(capitalized.size() <= name.size());
    if (mode >= 1 && mode <= 6)
        Require(HasNoOuterWhiteSpace(capitalized));

    const CEnumerationTransform enumeration(mode, addBegin, start, length, mask, letters);
    const QString enumerated = enumeration.Apply(name, index);
    if (mode >= 1 && mode <= 4)
        Require(HasNoOuterWhiteSpace(enumerated));
    enumeration(name, int(index));
    Require(LetterSequence(StartLetterIndex(LetterSequence(uint64_t(index), addBegin)), false) ==
            LetterSequence(uint64_t(index), false));
    ApplyNameMask(mask, name, std::nullopt);
    ApplyNameMask(mask, name, QStringView(letters));

    const QString ended = ChangeFileEnding(name, mode, oldEnding, newEnding);
    if (mode >= 1 && mode <= 5)
        Require(HasNoOuterWhiteSpace(ended));
    const QString manipulated = ManipulateName(name, mode, mask);
    if (mode >= 1 && mode <= 3)
        Require(HasNoOuterWhiteSpace(manipulated));

    // The dialog's checks on random fields; a confirmed request must run on any name.
    ProgramSettings settings;
    const RenameToolFields fields{data.ConsumeIntegralInRange<int>(0, 5), mode, addBegin, letters, oldEnding,
                                  letters, newEnding, mask};
    const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
    if (okay.outcome == RenameToolsOkay::Outcome::Confirmed)
        RenameToolTransform(okay.request)(name, int(index & 0xFFFF));
    return 0;
}
