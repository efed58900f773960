// links: korvel_skinforge
// The pictures under resources/skins are skinforge's output for the layout data in the code: a
// changed zone, place or drawing without a regenerated picture fails here.
#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include "tools/skinforge/captions.h"
#include "tools/skinforge/forge_all.h"
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {
namespace {

QString skinsFolder()
{
    return qEnvironmentVariable("KORVEL_SOURCE_DIR") + QStringLiteral("/resources/skins");
}

bool samePixels(const QImage &drawn, const QImage &stored)
{
    return !stored.isNull() && drawn.size() == stored.size() &&
           drawn.convertToFormat(QImage::Format_ARGB32) == stored.convertToFormat(QImage::Format_ARGB32);
}

TEST(SkinforgeOutput, CommittedPicturesMatchTheGenerator)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("KORVEL_SOURCE_DIR"));
    ASSERT_TRUE(loadCaptionFont()) << "fonts-wqy-microhei is needed to draw the captions";
    ForgeOutput out{QString()};
    forgeAll(out);
    ASSERT_TRUE(out.ok());

    const QString folder = skinsFolder();
    QSet<QString> drawn;
    const std::string regenerate = " is stale; regenerate: skinforge resources/skins (tools/skinforge/README.md)";
    for (const Picture &picture : out.pictures()) {
        drawn.insert(picture.name);
        EXPECT_TRUE(samePixels(picture.normal, QImage(folder + QLatin1Char('/') + picture.name)))
            << picture.name.toStdString() << regenerate;
        if (picture.isMask)
            continue;
        const QString twin = ForgeOutput::doubledName(picture.name);
        drawn.insert(twin);
        EXPECT_TRUE(samePixels(picture.doubled, QImage(folder + QLatin1Char('/') + twin))) << twin.toStdString() << regenerate;
    }

    // Nothing left over from an earlier layout.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.size() + 1);
        EXPECT_TRUE(drawn.contains(name)) << name.toStdString() << " is no longer drawn by skinforge";
    }
}

}  // namespace
}  // namespace korvel::forge
