/*
 * Keeps a text and the positions of its links in step: links of an added piece are shifted by the
 * length of the text before it, and cutting the front shifts the remaining links back by what was
 * cut.
 */
#include "core/controls/CLinkedText.h"

#include "core/controls/DetectLinks.h"

#include <algorithm>

void CLinkedText::AppendText(const QString& piece) {
    ApplyCap();
    const qsizetype offset = text.size();
    std::vector<LinkRange> found = DetectLinks(piece);
    text += piece;
    for (LinkRange& link : found) {
        link.start += offset;
        link.end += offset;
        links.push_back(std::move(link));
    }
}

void CLinkedText::AppendLink(const QString& label, const QString& target, const QString& directory) {
    if (label.isEmpty() || target.isEmpty())
        return;
    ApplyCap();
    const qsizetype start = text.size();
    text += label;
    links.push_back({start, start + label.size() - 1, target, directory});
}

void CLinkedText::SetText(const QString& whole) {
    text = whole;
    links = DetectLinks(text);
}

void CLinkedText::ApplyCap() {
    if (text.size() <= kCapLength)
        return;
    // At 60,001 characters this is 10,001: a link that starts at 10,001 moves to 0, while one that
    // starts at 10,000 goes as a whole, as its first character is cut.
    const qsizetype dropped = text.size() - kKeptLength;
    text.remove(0, dropped);
    std::erase_if(links, [dropped](const LinkRange& link) { return link.start < dropped; });
    for (LinkRange& link : links) {
        link.start -= dropped;
        link.end -= dropped;
    }
}
