// The settings file reader and its escapes. The input is split by FuzzedDataProvider into a key,
// a value and the rest, which is read as a whole settings file.
#include "framework/settings/ini_document.h"
#include "framework/settings/ini_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_settings_input.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using korvel::fuzz::check;
using korvel::fuzz::keyPath;
using korvel::fuzz::wellFormed;

namespace {

// Any UTF-16 code units, lone surrogates included: keys are escaped unit by unit.
QString anyUtf16(FuzzedDataProvider &in, std::size_t maxUnits)
{
    const std::size_t units = in.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    const std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(units * 2);
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}



}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);

    const QString key = anyUtf16(in, 24);
    const QByteArray escapedKey = korvel::escapeIniKey(key);
    check(korvel::unescapeIniKey(escapedKey) == key, "key escape then unescape changed the key");
    for (char c : escapedKey)
        check(c != '=' && c != ';' && c != '"' && c != '[' && c != ']' && c > ' ', "an escaped key holds a byte the reader splits on");

    const QString value = wellFormed(in, 48);
    const QByteArray escapedValue = korvel::escapeIniValue(value);
    check(korvel::unescapeIniValue(escapedValue) == value, "value escape then unescape changed the value");
    for (char c : escapedValue)
        check(c != '\n' && c != '\r', "an escaped value spans lines");

    const QString path = keyPath(in);
    const std::string file = in.ConsumeRemainingBytesAsString();
    korvel::IniDocument doc = korvel::IniDocument::parse(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())));
    (void)doc.value(path);

    // A value written into whatever file was there reads back after the file is saved and read.
    doc.setValue(path, value);
    check(doc.value(path) == value, "setValue then value differ");
    const QByteArray saved = doc.serialize();
    const korvel::IniDocument reread = korvel::IniDocument::parse(saved);
    check(reread.value(path) == value, "a written value did not survive serialize and parse");
    // Damage makes the next write keep a copy of the file: what we write must read clean.
    check(!reread.hasDamage(), "a written file reads back as damaged");
    check(reread.serialize() == saved, "a written file does not write back as it was");
    return 0;
}
