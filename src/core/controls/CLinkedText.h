#pragma once

#include "core/controls/LinkRange.h"

#include <QString>
#include <vector>

// A growing text with links, as a message log keeps it: appending examines only the new piece,
// and once the text passes kCapLength characters its oldest part is dropped, down to the last
// kKeptLength characters, before anything more is appended.
class CLinkedText {
public:
    static constexpr qsizetype kCapLength = 60000;
    static constexpr qsizetype kKeptLength = 50000;

    const QString& Text() const { return text; }
    // Ascending by their last character.
    const std::vector<LinkRange>& Links() const { return links; }

    // Appends a piece with the links found in it.
    void AppendText(const QString& piece);
    // Appends a label that links to target; nothing when either is empty. The label is not
    // searched for links.
    void AppendLink(const QString& label, const QString& target, const QString& directory);
    // Replaces the whole text and finds its links.
    void SetText(const QString& whole);

private:
    void ApplyCap();

    QString text;
    std::vector<LinkRange> links;
};
