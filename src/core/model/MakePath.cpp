/*
 * Joins a folder and a name with a single separator, and cuts long text in its middle. The two
 * bounded joins share one template for QString and QByteArray and give nothing at the limit, while
 * the display join shortens its result instead.
 */
#include "core/model/MakePath.h"

namespace {

template <typename Text, typename Char> Text Joined(const Text& directory, const Text& name, Char separator) {
    Text result = directory;
    if (!directory.isEmpty() && !directory.endsWith(separator))
        result += separator;
    result += name;
    return result;
}

template <typename Text, typename Char>
std::optional<Text> Join(const Text& directory, const Text& name, Char separator) {
    Text result = Joined(directory, name, separator);
    // The limit counts the terminator, so a result of 4095 units passes and one of 4096 does not.
    if (result.size() >= kPathLimit)
        return std::nullopt;
    return result;
}

} // namespace

std::optional<QString> MakePath(const QString& directory, const QString& name) {
    return Join(directory, name, QLatin1Char('/'));
}

std::optional<QByteArray> MakeNativePath(const QByteArray& directory, const QByteArray& name) {
    return Join(directory, name, '/');
}

QString MakeDisplayPath(const QString& directory, const QString& name) {
    return ShortenInMiddle(Joined(directory, name, QLatin1Char('/')), kDisplayPathLimit);
}

QString ShortenInMiddle(const QString& text, qsizetype limit) {
    constexpr QChar kEllipsis(0x2026);
    if (text.size() <= limit)
        return text;
    if (limit <= 1)
        return limit == 1 ? QString(kEllipsis) : QString();
    // One place goes to the ellipsis: a limit of 254 gives a head of 126 and a tail of 127.
    qsizetype head = (limit - 1) / 2;
    qsizetype tail = limit - 1 - head;
    // A cut inside a surrogate pair drops the half left on that side, so the result can be up to
    // two units below the limit.
    if (head > 0 && text[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && text[text.size() - tail].isLowSurrogate())
        --tail;
    return text.left(head) + kEllipsis + text.right(tail);
}
