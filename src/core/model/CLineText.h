#pragma once

#include "core/model/CGapVector.h"

#include <QString>
#include <QStringView>
#include <memory>

// The lines of a name pane as one array of characters with a line break stored as a single "\n",
// so a character's place in the array is its index in the pane text model, and an array of
// where each line starts. Line starts after the last edited line carry one pending shift, applied
// lazily as edits move on: edits that walk the lines in order cost O(1) each in the index, and
// finding the line of an index is a binary search.
class CLineText {
public:
    CLineText();

    // Splits at "\r\n", "\n" and a lone "\r"; every other character is kept as it is.
    void SetText(QStringView text);
    // Lines joined with "\r\n".
    QString Text() const;
    // Lines joined with "\n".
    QString PlainText() const;

    int LineCount() const { return d->starts.Size(); }
    // Characters in the model's index, each line break counted once.
    int Size() const { return d->chars.Size(); }
    int LineStart(int line) const { return d->starts.At(line) + (line > d->stepLine ? d->stepShift : 0); }
    int LineEnd(int line) const { return line + 1 < LineCount() ? LineStart(line + 1) - 1 : Size(); }
    int LineLength(int line) const { return LineEnd(line) - LineStart(line); }
    // The line that holds an index (the index of a line break belongs to the line it ends).
    int LineOf(int index) const;
    QString Line(int line) const { return Mid(LineStart(line), LineLength(line)); }
    QString Mid(int index, int count) const;
    QChar At(int index) const { return QChar(d->chars.At(index)); }

    // Replaces [index, index + count) with text, whose "\n" characters are line breaks. The caller
    // has turned every other way of writing a break into "\n".
    void Replace(int index, int count, QStringView text);

    // The most characters on one line.
    int LongestLine() const;

private:
    // The text and its index, shared by copies of the text until one of them is edited: the three
    // panes filled with the same names hold them once.
    struct Data {
        CGapVector<char16_t> chars;
        CGapVector<int> starts;
        int stepLine = 0;
        int stepShift = 0;
        // The line last found by LineOf: a pass over the lines finds the next one without a search.
        int lastLine = 0;
        int longest = 0;
        bool longestKnown = true;
    };

    // Makes the pending shift start right after the line.
    void MoveStep(int line);
    // Gives this text its own copy before an edit.
    void Detach();

    std::shared_ptr<Data> d;
};
