#pragma once

#include <QByteArrayView>
#include <QString>

// The text of a native file name or path as the panes show it: UTF-8, every character kept (a
// leading U+FEFF too, which the usual decoders drop as a byte-order mark), bytes that are not
// UTF-8 shown as U+FFFD.
QString DecodeNativeName(QByteArrayView name);
