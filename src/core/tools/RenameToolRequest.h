#pragma once

#include <QString>
#include <cstdint>

// What a confirmed Rename Tools dialog hands to the main window: the tool (1 capitalization,
// 2 enumeration, 3 file endings, 4 name manipulations), its mode and the parameters that tool
// and mode use. firstText is the name mask (enumeration) or the text to add or mask
// (manipulations); secondText the start letters (enumeration) or the old ending; thirdText the
// new ending.
struct RenameToolRequest {
    int tool = 0;
    int mode = 0;
    bool addBegin = true;
    int32_t startNumber = 0;
    int32_t minimumLength = 2;
    QString firstText;
    QString secondText;
    QString thirdText;
};
