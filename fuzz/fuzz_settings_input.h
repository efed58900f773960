#pragma once
// What the settings harnesses make of fuzzer bytes: values and key paths as the programs store them.
#include "framework/text/utf8_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>

namespace korvel::fuzz {

// Well-formed text (what a program stores as a value): arbitrary bytes read as UTF-8.
inline QString wellFormed(FuzzedDataProvider &in, std::size_t maxBytes)
{
    const std::string raw = in.ConsumeRandomLengthString(maxBytes);
    // A value may well start with U+FEFF.
    return utf8Text(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
}

// A key path as the settings store makes one: "application/section/key", each part neither
// empty nor holding '/' or '\'.
inline QString keyPath(FuzzedDataProvider &in)
{
    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        QString part = wellFormed(in, 12);
        part.remove(u'/');
        part.remove(u'\\');
        parts.append(part.isEmpty() ? QStringLiteral("k") : part);
    }
    return parts.join(u'/');
}

}  // namespace korvel::fuzz
