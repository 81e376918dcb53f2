#pragma once

#include <QString>

// The program's numbered texts (labels, captions, messages), loaded from resources/strings.json.
class CStringTable {
public:
    // The text of string id; empty for an unknown number.
    static QString Load(int id);
};
