// The settings file against QSettings, both ways: a value we write reads the same through
// QSettings, and a value QSettings writes reads the same through us, with no line taken as damage.
// Each run uses a file of its own: QSettings keeps parsed files cached by name.
#include "framework/settings/ini_document.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_settings_input.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string>

using korvel::fuzz::check;
using korvel::fuzz::keyPath;
using korvel::fuzz::wellFormed;

namespace {



QString freshFile()
{
    // On a memory file system when there is one: the harness writes two files a run.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/korvel-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/korvel-fuzz-XXXXXX"));
    static unsigned long long counter = 0;
    return dir.filePath(QString::number(++counter) + QStringLiteral(".ini"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString path = keyPath(in);
    const QString value = wellFormed(in, 64);

    {
        korvel::IniDocument doc;
        doc.setValue(path, value);
        const QString file = freshFile();
        QFile out(file);
        check(out.open(QIODevice::WriteOnly) && out.write(doc.serialize()) >= 0, "cannot write the file");
        out.close();
        {
            QSettings qt(file, QSettings::IniFormat);
            check(qt.value(path).toString() == value, "QSettings reads a value we wrote otherwise");
            check(qt.status() == QSettings::NoError, "QSettings finds a file we wrote damaged");
        }
        QFile::remove(file);
    }
    // QSettings writes any section spelled "general" in other letter cases as "[%General]" and
    // so loses its own value; no program of ours names an application so.
    const QString application = path.section(u'/', 0, 0);
    if (application.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0 && application != QLatin1String("General"))
        return 0;
    {
        const QString file = freshFile();
        {
            QSettings qt(file, QSettings::IniFormat);
            qt.setValue(path, value);
            qt.sync();
            check(qt.status() == QSettings::NoError, "QSettings cannot write the file");
        }
        QFile written(file);
        check(written.open(QIODevice::ReadOnly), "cannot read the file QSettings wrote");
        const korvel::IniDocument doc = korvel::IniDocument::parse(written.readAll());
        written.close();
        check(doc.value(path) == value, "we read a value QSettings wrote otherwise");
        check(!doc.hasDamage(), "a file QSettings wrote reads as damaged");
        QFile::remove(file);
    }
    return 0;
}
