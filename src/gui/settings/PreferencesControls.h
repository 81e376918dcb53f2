#pragma once

#include <array>

// The controls of the Preferences dialog's template (285), named after what each one is.
enum class PreferencesControl : int {
    BasicCleanupGroup = 287,
    BasicSimpleCleanupCheck = 289,
    WordFilterLabel = 282,
    WordFilterEdit = 283,
    FolderDepthGroup = 293,
    FolderDepthEdit = 292,
    PromptCheck = 284,
    StartBrowserCheck = 353,
    CleanListsCheck = 359,
    WindowTopCheck = 361,
    GradientButtonsCheck = 378,
    OkButton = 1,
    CancelButton = 2,
};

// Every control of the template, in template order; a control added to the enumeration belongs
// here as well.
inline constexpr std::array kPreferencesControls{
    PreferencesControl::BasicCleanupGroup,    PreferencesControl::BasicSimpleCleanupCheck,
    PreferencesControl::WordFilterLabel,      PreferencesControl::WordFilterEdit,
    PreferencesControl::FolderDepthGroup,     PreferencesControl::FolderDepthEdit,
    PreferencesControl::PromptCheck,          PreferencesControl::StartBrowserCheck,
    PreferencesControl::CleanListsCheck,      PreferencesControl::WindowTopCheck,
    PreferencesControl::GradientButtonsCheck, PreferencesControl::OkButton,
    PreferencesControl::CancelButton,
};
