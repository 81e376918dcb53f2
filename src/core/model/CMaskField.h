#pragma once

#include <QString>

// The one-line mask edit as the filename mask sees it: its text, its selection, and a record of
// both taken just before the latest change.
class CMaskField {
public:
    virtual ~CMaskField() = default;

    virtual QString Text() const = 0;
    // Sets the text without it counting as an edit; the caret goes to the given position.
    virtual void SetText(const QString& text, int caret) = 0;
    virtual int SelectionStart() const = 0;
    virtual int SelectionEnd() const = 0;

    // The text and selection taken just before the latest change.
    const QString& RecordedText() const { return recordedText; }
    int RecordedSelStart() const { return recordedSelStart; }
    int RecordedSelEnd() const { return recordedSelEnd; }
    // Takes these as the record of the next change.
    void Remember(const QString& text, int selStart, int selEnd) {
        recordedText = text;
        recordedSelStart = selStart;
        recordedSelEnd = selEnd;
    }

private:
    int recordedSelStart = 0;
    int recordedSelEnd = 0;
    QString recordedText;
};
