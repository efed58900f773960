#pragma once
// What the settings harnesses make of fuzzer bytes: values and key paths as the programs store them.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstddef>
#include <string>

namespace korvel::fuzz {

// Well-formed text (what a program stores as a value): arbitrary bytes read as UTF-8.
inline QString wellFormed(FuzzedDataProvider &in, std::size_t maxBytes)
{
    const std::string raw = in.ConsumeRandomLengthString(maxBytes);
    // Not QString::fromUtf8: it drops a leading U+FEFF, which a value may well start with.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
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
