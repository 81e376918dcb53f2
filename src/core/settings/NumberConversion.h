#pragma once

#include <QStringView>
#include <cstdint>

// Text to number the way the settings file and the numeric dialog fields read it: leading white
// space, an optional sign, decimal digits up to the first other character. No digits give 0; a
// value outside the 32-bit range is clamped to it.
int32_t ConvertNumber(QStringView text);
