#pragma once

#include <array>

// The controls of the Rename Tools dialog's template (298), named after what each one is. The
// first two groups each hold two edits at the same place, of which one is shown at a time.
enum class RenameToolsControl : int {
    ToolList = 299,
    ModeList = 300,
    AddAtBeginningRadio = 311,
    AddAtEndRadio = 312,
    FirstGroup = 313,
    StartNumberEdit = 314,
    // The start letters of a letter enumeration, or the old file ending.
    LettersEdit = 340,
    SecondGroup = 327,
    MinimumLengthEdit = 328,
    NewEndingEdit = 341,
    ThirdGroup = 315,
    // The name mask, or the text to add.
    MaskOrTextEdit = 316,
    OkButton = 1,
    CancelButton = 2,
};

// Every control of the template, in template order; a control added to the enumeration belongs
// here as well.
inline constexpr std::array kRenameToolsControls{
    RenameToolsControl::ToolList,
    RenameToolsControl::ModeList,
    RenameToolsControl::AddAtBeginningRadio,
    RenameToolsControl::AddAtEndRadio,
    RenameToolsControl::FirstGroup,
    RenameToolsControl::StartNumberEdit,
    RenameToolsControl::LettersEdit,
    RenameToolsControl::SecondGroup,
    RenameToolsControl::MinimumLengthEdit,
    RenameToolsControl::NewEndingEdit,
    RenameToolsControl::ThirdGroup,
    RenameToolsControl::MaskOrTextEdit,
    RenameToolsControl::OkButton,
    RenameToolsControl::CancelButton,
};
