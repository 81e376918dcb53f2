#pragma once

#include "core/controls/LinkRange.h"

#include <QStringView>
#include <vector>

// The links of a text, in text order: stretches that begin with "http://", "ftp://", "ftp.",
// "www.", "mailto:" or "ed2k://" (letters compared without case) and words with an "@" that
// does not start them. A link runs to the next white space, ";" or "!". A "www." link targets
// "http://" and the link, a "ftp." link "ftp://" and the link, an address "mailto:" and the
// address; one trailing punctuation mark is left out of the target but kept in the link.
std::vector<LinkRange> DetectLinks(QStringView text);
