#pragma once

#include "core/settings/ProgramSettings.h"

#include <QString>

class CIni;

// Fills every field from the file's section "Kestrand"; what is missing or unreadable gets its
// default. LastDir defaults to the user's home folder.
void LoadSettings(ProgramSettings& settings, const QString& filePath);
// Writes every field, changed or not, in one atomic replacement of the file. Failure is silent
// for the user; false tells a caller that the file was left as it was.
bool SaveSettings(const ProgramSettings& settings, const QString& filePath);

// The same on an open section, for callers that hold the file's text themselves.
void LoadSettings(ProgramSettings& settings, CIni& ini);
void SaveSettings(const ProgramSettings& settings, CIni& ini);
