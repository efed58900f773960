// links: korvel_settings
#include "framework/settings/ini_document.h"
#include "framework/settings/ini_text.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvel;

TEST(IniText, ValuesComeBackAsWritten)
{
    const QChar noBreak(0xFEFF);  // zero-width no-break space, the same code as a byte-order mark
    const struct {
        const char *name;
        QString value;
    } cases[] = {
        {"no-break space alone", QString(noBreak)},
        {"no-break space first", noBreak + QStringLiteral("a.mp3")},
        {"no-break space after an escape", QStringLiteral("\t") + noBreak + QStringLiteral("b")},
        {"no-break space after a hex escape", QString(QChar(0)) + QStringLiteral("EE") + noBreak},
        {"no-break space in quotes", QStringLiteral("a;") + noBreak},
        {"no-break space between controls", QStringLiteral("\x1a") + noBreak + QStringLiteral("\x04K")},
        {"no-break space opening quotes", noBreak + QStringLiteral("a;b")},
        {"plain", QStringLiteral("/home/用户/a b.mp3")},
    };
    const QString path = QStringLiteral("morvan/s/qzs");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const auto &c : cases) {
        const QByteArray written = escapeIniValue(c.value);
        EXPECT_EQ(unescapeIniValue(written), c.value) << c.name << ": " << written.toStdString();

        // A file either side writes reads the same on the other. Each a file of its own name:
        // QSettings keeps files it parsed cached by name.
        IniDocument ours;
        ours.setValue(path, c.value);
        const QString oursFile = dir.filePath(QStringLiteral("ours%1.ini").arg(n));
        QFile out(oursFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ours.serialize());
        out.close();
        EXPECT_EQ(QSettings(oursFile, QSettings::IniFormat).value(path).toString(), c.value) << c.name;

        const QString theirsFile = dir.filePath(QStringLiteral("theirs%1.ini").arg(n++));
        QSettings(theirsFile, QSettings::IniFormat).setValue(path, c.value);
        QFile in(theirsFile);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const IniDocument theirs = IniDocument::parse(in.readAll());
        EXPECT_EQ(theirs.value(path), c.value) << c.name;
        EXPECT_FALSE(theirs.hasDamage()) << c.name;
    }
}

TEST(IniDocument, KeysNoLookupFindsNeverOverrideAWrittenValue)
{
    // Each file holds morvan/s/qzs once as the key it is and once behind an empty path part.
    const struct {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"empty header", "[morvan]\ns\\qzs=a\n[]\nmorvan\\s\\qzs=b\n"},
        {"leading separator in General", "[morvan]\ns\\qzs=a\n[General]\n\\morvan\\s\\qzs=b\n"},
        {"separators around a header", "[morvan]\ns\\qzs=a\n[\\morvan\\]\ns\\\\qzs=b\n"},
        {"header left open", "[morvan]\ns\\qzs=a\n[\\\nmorvan\\s\\qzs=b\n"},
    };
    const QString path = QStringLiteral("morvan/s/qzs");
    for (const auto &c : cases) {
        IniDocument doc = IniDocument::parse(c.file);
        // What QSettings reads too: the lookup finds the key as written.
        EXPECT_EQ(doc.value(path), QStringLiteral("a")) << c.name;
        EXPECT_TRUE(doc.hasDamage()) << c.name;

        doc.setValue(path, QStringLiteral("new"));
        const QByteArray saved = doc.serialize();
        const IniDocument reread = IniDocument::parse(saved);
        EXPECT_EQ(reread.value(path), QStringLiteral("new")) << c.name << ":\n" << saved.toStdString();
        EXPECT_EQ(reread.serialize(), saved) << c.name;
    }
}
