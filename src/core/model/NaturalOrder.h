#pragma once

#include <QByteArray>
#include <QStringView>

// The order in which a folder's files and subfolders are listed, the one a Linux file manager
// shows: runs of digits compare by their value (track 2 before track 10), letters without regard
// to case. Names equal in that order fall back to their exact native bytes, so the order is
// total and the same on every run, whatever the locale.
int CompareNatural(QStringView a, QStringView b);

// The whole order: natural first, then the exact bytes.
inline bool NaturalLess(QStringView a, const QByteArray& nativeA, QStringView b, const QByteArray& nativeB) {
    const int order = CompareNatural(a, b);
    return order != 0 ? order < 0 : nativeA < nativeB;
}
