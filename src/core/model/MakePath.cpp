#include "core/model/MakePath.h"

namespace {

template <typename Text, typename Char>
std::optional<Text> Join(const Text& directory, const Text& name, Char separator) {
    Text result = directory;
    if (!directory.isEmpty() && !directory.endsWith(separator))
        result += separator;
    result += name;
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
    if (directory.isEmpty() || directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}
