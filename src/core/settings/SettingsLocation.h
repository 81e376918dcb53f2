#pragma once

#include <QString>

class CDesktop;

// Where preferences.ini lives: in the application directory when the file is there already or
// the user may create files in that folder, so a copy run from its build or unpacked folder
// keeps its settings beside it; otherwise in the user's configuration folder,
// $XDG_CONFIG_HOME/kestrand/preferences.ini, with ~/.config in place of a variable that is unset
// or not an absolute path (an installed program, whose folder the user cannot write). The
// program chooses once, at start, and reads and saves that one file; a save creates the missing
// folders of the path, readable by the user alone.
QString SettingsFilePath(CDesktop& desktop);
