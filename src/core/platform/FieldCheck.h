#pragma once

// A dialog field's value as its check accepts it, or the number of the message that refuses it.
// The checks themselves are pure functions in the core, so they are tested without a dialog.
template <typename T> struct FieldCheck {
    T value{};
    int message = 0;
    bool Accepted() const { return message == 0; }
};
