#pragma once

#include "core/platform/FieldCheck.h"

#include <QString>
#include <cstdint>

// The folder depth field, read with the number conversion: 0 to 255, else message 295. An empty
// field is 0.
FieldCheck<uint8_t> CheckFolderDepth(const QString& text);
