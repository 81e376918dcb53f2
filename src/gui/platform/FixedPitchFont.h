#pragma once

#include <QFont>

// The font of the name panes. Names line up column by column only when every character is as
// wide as every other, so the choice is checked on the font as it is drawn, not on what the font
// says about itself (some monospaced faces do not declare themselves fixed-pitch, and a missing
// face is silently replaced by a proportional one).
//
// The first of these whose "i" is as wide as its "W": the preferred font, the platform's
// "monospace" family, then faces known to be fixed-pitch; the preferred font when none is.
QFont ChooseFixedPitchFont(const QFont& preferred, int pointSize);

// The choice above starting from the platform's fixed-pitch font.
QFont FixedPitchFont(int pointSize);

// Whether "i" and "W" have the same advance in the font as resolved on this system.
bool HasEqualAdvances(const QFont& font);
