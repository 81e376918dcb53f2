#include "core/model/NativeName.h"

#include <QStringDecoder>

QString DecodeNativeName(QByteArrayView name) {
    // The usual decoder keeps everything but a leading byte-order mark, and is the faster one.
    if (!name.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(name);
    // Stateless: each name is decoded on its own, so one decoder serves every call.
    static thread_local QStringDecoder decoder(QStringConverter::Utf8,
                                               QStringConverter::Flag::Stateless |
                                                   QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(name);
}
