/*
 * Finds links in one pass over the text with a small state machine that never steps back. At the
 * first character of a word it either follows a known prefix letter by letter or takes the word as
 * plain, where an "@" can still turn it into an address. Once a link is recognised, the scan looks
 * for nothing but its end, then cuts the link out from the remembered word start and builds the
 * target from its kind.
 */
#include "core/controls/DetectLinks.h"

#include <algorithm>
#include <array>

namespace {

// Word is inside a word that follows no prefix, and FtpSlashes is on its way through the "//"
// after "ftp:".
enum class State { Between, Word, Prefix, FtpSlashes, Link };

// The links a prefix leads to, each with what its target puts before the link text.
enum class Kind { Http, Ftp, FtpDot, Www, Mailto, Ed2k, Address };

struct Prefix {
    QStringView letters;
    Kind kind;
};

// Indexed by the first letter; "ftp" branches after its third letter.
constexpr std::array kPrefixes{
    Prefix{u"ed2k://", Kind::Ed2k},   Prefix{u"ftp", Kind::Ftp},  Prefix{u"http://", Kind::Http},
    Prefix{u"mailto:", Kind::Mailto}, Prefix{u"www.", Kind::Www},
};

constexpr QStringView kFtpSlashes = u"//";
constexpr QStringView kTrailingPunctuation = u"\"'(),.;[]{}";

// Folds A to Z alone, which is enough as the prefixes are plain ASCII; the link text keeps its
// case.
char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool IsDelimiter(QChar c) {
    return c.isSpace() || c == u';' || c == u'!';
}

QString TargetOf(Kind kind, QStringView linkText) {
    QString target;
    switch (kind) {
    case Kind::FtpDot:
        target = QStringLiteral("ftp://");
        break;
    case Kind::Www:
        target = QStringLiteral("http://");
        break;
    case Kind::Address:
        target = QStringLiteral("mailto:");
        break;
    default:
        break;
    }
    target += linkText;
    // One mark goes and no more: a link text ending in ")," keeps the ")" in its target.
    if (!target.isEmpty() && kTrailingPunctuation.contains(target.back()))
        target.chop(1);
    return target;
}

} // namespace

std::vector<LinkRange> DetectLinks(QStringView text) {
    std::vector<LinkRange> links;
    State state = State::Between;
    const Prefix* prefix = nullptr;
    // How many characters of the prefix have matched; it starts again at 0 for the slashes after
    // "ftp:".
    qsizetype matched = 0;
    Kind kind = Kind::Http;
    qsizetype wordStart = 0;
    const qsizetype length = text.size();

    // A prefix that stops matching leaves a plain word, whatever the character is.
    const auto leavePrefix = [&state](QChar c) { state = IsDelimiter(c) ? State::Between : State::Word; };

    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[i];
        const char16_t folded = Fold(c.unicode());
        switch (state) {
        case State::Between: {
            // Set again on each character between words, so that a link later includes its prefix
            // or the part before the "@".
            wordStart = i;
            // The first letters of the prefixes all differ, so one letter settles which of them
            // can still match.
            const auto found = std::find_if(kPrefixes.begin(), kPrefixes.end(), [folded](const Prefix& p) {
                return p.letters.front() == folded;
            });
            if (found != kPrefixes.end()) {
                prefix = &*found;
                matched = 1;
                state = State::Prefix;
            } else {
                state = IsDelimiter(c) ? State::Between : State::Word;
            }
            break;
        }
        case State::Word:
            if (IsDelimiter(c))
                state = State::Between;
            else if (c == u'@') {
                kind = Kind::Address;
                state = State::Link;
            }
            break;
        case State::Prefix:
            if (matched == prefix->letters.size()) {
                // Only "ftp" is matched short of its link: ":" goes on to "//", "." is a link.
                if (c == u':') {
                    matched = 0;
                    state = State::FtpSlashes;
                } else if (c == u'.') {
                    kind = Kind::FtpDot;
                    state = State::Link;
                } else {
                    leavePrefix(c);
                }
            } else if (folded == prefix->letters[matched]) {
                if (++matched == prefix->letters.size() && prefix->kind != Kind::Ftp) {
                    kind = prefix->kind;
                    state = State::Link;
                }
            } else {
                leavePrefix(c);
            }
            break;
        case State::FtpSlashes:
            if (c == kFtpSlashes[matched]) {
                if (++matched == kFtpSlashes.size()) {
                    kind = Kind::Ftp;
                    state = State::Link;
                }
            } else {
                leavePrefix(c);
            }
            break;
        case State::Link: {
            const bool delimiter = IsDelimiter(c);
            if (!delimiter && i + 1 < length)
                break;
            // The link ends before a delimiter, or with the text's last character.
            const qsizetype end = delimiter ? i - 1 : i;
            links.push_back(
                {wordStart, end, TargetOf(kind, text.mid(wordStart, end - wordStart + 1)), QString()});
            state = State::Between;
            break;
        }
        }
    }
    std::stable_sort(links.begin(), links.end(),
                     [](const LinkRange& a, const LinkRange& b) { return a.end < b.end; });
    return links;
}
