#pragma once

#include <array>

// The controls of the Simple cleanup dialog's template (224), named after what each one is.
enum class SimpleCleanupControl : int {
    ConvertDotsCheck = 250,
    ConvertUnderscoresCheck = 251,
    ConvertApostrophesCheck = 252,
    DecodeHexCheck = 253,
    SearchReplaceCheck = 254,
    SearchLabel = 246,
    SearchEdit = 261,
    ReplaceLabel = 247,
    ReplaceEdit = 260,
    CaseSensitiveCheck = 255,
    ReplaceCharsCheck = 256,
    PairSearchLabel = 248,
    PairSearchEdit = 257,
    PairByLabel = 249,
    PairReplaceEdit = 258,
    AddPairButton = 242,
    EditPairButton = 259,
    DeletePairsButton = 243,
    PairList = 244,
    OkButton = 1,
    CancelButton = 2,
};

// Every control of the template, in template order; a control added to the enumeration belongs
// here as well.
inline constexpr std::array kSimpleCleanupControls{
    SimpleCleanupControl::ConvertDotsCheck,
    SimpleCleanupControl::ConvertUnderscoresCheck,
    SimpleCleanupControl::ConvertApostrophesCheck,
    SimpleCleanupControl::DecodeHexCheck,
    SimpleCleanupControl::SearchReplaceCheck,
    SimpleCleanupControl::SearchLabel,
    SimpleCleanupControl::SearchEdit,
    SimpleCleanupControl::ReplaceLabel,
    SimpleCleanupControl::ReplaceEdit,
    SimpleCleanupControl::CaseSensitiveCheck,
    SimpleCleanupControl::ReplaceCharsCheck,
    SimpleCleanupControl::PairSearchLabel,
    SimpleCleanupControl::PairSearchEdit,
    SimpleCleanupControl::PairByLabel,
    SimpleCleanupControl::PairReplaceEdit,
    SimpleCleanupControl::AddPairButton,
    SimpleCleanupControl::EditPairButton,
    SimpleCleanupControl::DeletePairsButton,
    SimpleCleanupControl::PairList,
    SimpleCleanupControl::OkButton,
    SimpleCleanupControl::CancelButton,
};
