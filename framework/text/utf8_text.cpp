/*
 * Decodes a byte range in one call with a fresh decoder, so no state carries over.
 */
#include "framework/text/utf8_text.h"

#include <QStringDecoder>

namespace korvel {

QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

}  // namespace korvel
