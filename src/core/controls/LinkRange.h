#pragma once

#include <QString>

// One link of a text: the characters from start to end (both included) and what clicking them
// opens.
struct LinkRange {
    qsizetype start = 0;
    qsizetype end = 0;
    QString target;
    // The working directory the target is opened in; empty for links found in the text.
    QString directory;

    bool Contains(qsizetype position) const { return position >= start && position <= end; }
    friend bool operator==(const LinkRange&, const LinkRange&) = default;
};
