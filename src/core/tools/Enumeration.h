#pragma once

#include "core/model/CPaneText.h"
#include "core/tools/RenameToolRequest.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// The mask expansion shared by enumeration and name manipulation: "%o" stands for the base name
// and, when a value is given, "%n" for the value. Any other percent sign (or "%n" without a
// value) is copied and ends the expansion; the rest of the mask is ignored. What is inserted is
// never interpreted again.
QString ApplyNameMask(QStringView mask, QStringView base, std::optional<QStringView> value);
// The same, appended to result, so that a caller adds what follows without another copy.
void AppendNameMask(QString& result, QStringView mask, QStringView base, std::optional<QStringView> value);

// The bijective base-26 letter code of an index: 0 is A, 25 is Z, 26 is AA, 701 is ZZ, 702 is AAA.
QString LetterSequence(uint64_t index, bool lowerCase);
// The index that start letters spell (A and a are 0, AA is 26, Ab is 27). The arithmetic wraps
// at 64 bits for very long texts; characters other than ASCII letters count as A.
uint64_t StartLetterIndex(QStringView letters);
// Small letters when the last start letter is a small letter.
bool StartLettersLowerCase(QStringView letters);

// The enumeration of every line of a pass: numbers or letters, added at the beginning or before
// the file ending (Numbers, Letters) or placed by a name mask (NumbersByMask, LettersByMask). The value of
// a line depends on its index alone; numbers count on in 64 bits beyond the 32-bit range.
class CEnumerationTransform {
public:
    CEnumerationTransform(EnumerationMode mode, bool addBegin, int32_t startNumber, int32_t minimumLength,
                          const QString& mask, const QString& startLetters);

    // The enumeration value of line index.
    QString Value(int64_t index) const;
    QString Apply(const QString& name, int64_t index) const;
    QString operator()(const QString& line, int index) const { return Apply(line, index); }

private:
    // Room for any value, written from its end, so that a line's value needs no text of its own:
    // a sign, and digits and zeros up to a line's limit.
    using ValueRoom = std::array<char16_t, kPaneLineLimit + 1>;
    QStringView WriteValue(int64_t index, ValueRoom& room) const;

    EnumerationMode mode;
    bool addBegin;
    int64_t startNumber;
    int minimumLength;
    QString mask;
    uint64_t startIndex;
    bool lowerCase;
};
