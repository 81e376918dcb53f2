/*
 * Checks the folder depth on the full 32-bit number before narrowing it, because 256 cast to
 * uint8_t first would pass as 0.
 */
#include "core/settings/PreferenceChecks.h"

#include "core/platform/StringIds.h"
#include "core/settings/NumberConversion.h"

namespace {

constexpr int32_t kDeepestFolderDepth = 255;

} // namespace

FieldCheck<uint8_t> CheckFolderDepth(const QString& text) {
    const int32_t depth = ConvertNumber(text);
    if (depth < 0 || depth > kDeepestFolderDepth)
        return {0, StringId::FolderDepthOutOfRange};
    return {static_cast<uint8_t>(depth), 0};
}
