// links: orlena_panel korvel_settings
// Every value either program writes to the settings file is documented, in docs/settings.md and
// in the README's settings table: the skin values the chooser stores and each section a bookmark
// of either program writes, read from the code that writes them.
#include "framework/settings/bookmark_record.h"
#include "framework/settings/dvd_bookmark_record.h"
#include "player/panel/skin_definition.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace korvel;

namespace {

QString sourceText(const char *path)
{
    QFile f(qEnvironmentVariable("KORVEL_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the programs write, as application, section and key.
QList<SettingValue> writtenValues()
{
    QList<SettingValue> values = bookmarkValues(1, {QStringLiteral("/m/a.mp3"), 1.5, QStringLiteral("00:01")});
    values += dvdBookmarkValues(1, {QStringLiteral("00:00:01"), 1, 2}, BookmarkRotation(QString::fromLatin1(DvdBookmarkApplication)));
    for (int entry = 1; entry <= SkinCount; ++entry)
        values.append({QString::fromLatin1(SkinApplication), QString::fromLatin1(SkinSection), QString::fromLatin1(SkinKey),
                       QString::fromLatin1(skinEntry(entry).skinValue)});
    return values;
}

}  // namespace

TEST(SettingsDocs, EveryValueTheProgramsWriteIsDocumented)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("KORVEL_SOURCE_DIR"));
    const QString guide = sourceText("docs/settings.md");
    const QString readme = sourceText("README.md");
    ASSERT_FALSE(guide.isEmpty());
    ASSERT_FALSE(readme.isEmpty());
    const QString skinKey = QString::fromLatin1(SkinKey);
    for (const SettingValue &v : writtenValues()) {
        SCOPED_TRACE((v.application + QLatin1Char(' ') + v.section + QLatin1Char('\\') + v.key).toStdString());
        // docs/settings.md: a table row naming the application and the section.
        const QString row = QStringLiteral("| `%1` | ").arg(v.application);
        bool inGuide = false;
        for (const QString &line : guide.split(QLatin1Char('\n')))
            inGuide = inGuide || (line.startsWith(row) && line.contains(QStringLiteral("`%1`").arg(v.section)));
        EXPECT_TRUE(inGuide) << "docs/settings.md";
        // The README's table: a row of "[application] section\key" entries.
        bool inReadme = false;
        for (const QString &line : readme.split(QLatin1Char('\n')))
            inReadme = inReadme || (line.startsWith(QStringLiteral("| `[%1] ").arg(v.application)) &&
                                    line.contains(v.section + QLatin1Char('\\')));
        EXPECT_TRUE(inReadme) << "README.md";
        if (v.key == skinKey) {
            EXPECT_TRUE(guide.contains(QStringLiteral("`%1`").arg(v.value))) << "docs/settings.md: " << v.value.toStdString();
            EXPECT_TRUE(readme.contains(QStringLiteral("`%1`").arg(v.value))) << "README.md: " << v.value.toStdString();
        }
    }
}
