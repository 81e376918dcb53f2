#pragma once

#include "settings/ProgramSettings.h"

#include <QString>

class CDesktop;

// Interim stand-in until the settings store lands on main.
QString SettingsFilePath(CDesktop& desktop);
void LoadSettings(ProgramSettings& settings, const QString& path);
void SaveSettings(const ProgramSettings& settings, const QString& path);
