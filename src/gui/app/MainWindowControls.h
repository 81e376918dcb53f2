#pragma once

#include <array>

// The controls of the main window's template (102), named after what each one is.
enum class MainWindowControl : int {
    MaskLabel = 200,
    // The template's edit; hidden at start, the mask edit takes its place.
    MaskPlaceholderEdit = 201,
    OldNamesLabel = 202,
    NewNamesLabel = 203,
    LeftJustifiedRadio = 204,
    RightJustifiedRadio = 205,
    ResetButton = 206,
    LeftNewNamesPane = 207,
    RightNewNamesPane = 208,
    OldNamesPane = 209,
    CleanupButton = 210,
    SimpleCleanupButton = 211,
    InsertColumnButton = 212,
    RenameToolsButton = 296,
    AboutButton = 364,
    BrowseButton = 272,
    ClearButton = 274,
    RefreshButton = 276,
    OptionsButton = 278,
    ApplyButton = 266,
    QuitButton = 2,
};

// Every control of the template, in template order; a control added to the enumeration belongs
// here as well.
inline constexpr std::array kMainWindowControls{
    MainWindowControl::MaskLabel,          MainWindowControl::MaskPlaceholderEdit,
    MainWindowControl::OldNamesLabel,      MainWindowControl::NewNamesLabel,
    MainWindowControl::LeftJustifiedRadio, MainWindowControl::RightJustifiedRadio,
    MainWindowControl::ResetButton,        MainWindowControl::LeftNewNamesPane,
    MainWindowControl::RightNewNamesPane,  MainWindowControl::OldNamesPane,
    MainWindowControl::CleanupButton,      MainWindowControl::SimpleCleanupButton,
    MainWindowControl::InsertColumnButton, MainWindowControl::RenameToolsButton,
    MainWindowControl::AboutButton,        MainWindowControl::BrowseButton,
    MainWindowControl::ClearButton,        MainWindowControl::RefreshButton,
    MainWindowControl::OptionsButton,      MainWindowControl::ApplyButton,
    MainWindowControl::QuitButton,
};

// The mask edit is not part of the template: the window creates it in the place of the
// template's edit, under this identifier.
inline constexpr int kMaskEditId = 213;
