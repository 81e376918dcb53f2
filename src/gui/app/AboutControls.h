#pragma once

#include <array>

// The controls of the About box's template (365), named after what each one is. The seven art
// lines are consecutive identifiers, hidden until the animation starts.
enum class AboutControl : int {
    FirstArtLine = 371,
    ArtLine2 = 372,
    ArtLine3 = 373,
    ArtLine4 = 374,
    ArtLine5 = 375,
    ArtLine6 = 376,
    LastArtLine = 377,
    ProductLine = 366,
    CopyrightLine = 367,
    LicenceLine = 368,
    // Placeholders whose rectangles receive the two link controls.
    SupportLinkPlace = 369,
    ProjectLinkPlace = 370,
    OkButton = 1,
};

// Every control of the template, in template order; a control added to the enumeration belongs
// here as well.
inline constexpr std::array kAboutControls{
    AboutControl::FirstArtLine, AboutControl::ArtLine2,         AboutControl::ArtLine3,
    AboutControl::ArtLine4,     AboutControl::ArtLine5,         AboutControl::ArtLine6,
    AboutControl::LastArtLine,  AboutControl::ProductLine,      AboutControl::CopyrightLine,
    AboutControl::LicenceLine,  AboutControl::SupportLinkPlace, AboutControl::ProjectLinkPlace,
    AboutControl::OkButton,
};
