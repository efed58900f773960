#pragma once
// UTF-8 bytes as text. Unlike QString::fromUtf8, a leading U+FEFF stays: in a stored value or a
// file name it is the text's first character, not a byte-order mark.
#include <QByteArrayView>
#include <QString>

namespace korvel {

QString utf8Text(QByteArrayView bytes);

}  // namespace korvel
