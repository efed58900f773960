// links: korvel_skin
// The direct skin decoder against Qt's own readers: every compiled-in picture comes out pixel for
// pixel and format for format as Qt reads it, and every kind of file it does not take, or a
// damaged one, gives a null image (the caller then hands it to Qt). The start-up prefetch hands
// each listed picture out once.
#include "framework/skin/skin_file_decoder.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_prefetch.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace korvel {
namespace {

QImage readWithQt(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    return reader.read();
}

QByteArray written(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A small picture with every channel varying, and some alpha levels when it has alpha.
QImage sample(QImage::Format format)
{
    QImage image(7, 5, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 36, y * 60, (x * y * 13) % 256, 255 - (x + y) * 20));
    return image;
}

void setLittleEndian32(QByteArray &bytes, int at, qint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

TEST(SkinFileDecoder, EveryCompiledInPictureDecodesAsQtReadsIt)
{
    // A picture the direct decoder leaves would still show, through Qt, but it would cost the
    // start the image plug-ins' scan: the skins are all drawn in the kinds it takes.
    int pictures = 0;
    QDirIterator it(QStringLiteral(":/skins"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const bool bmp = path.endsWith(QLatin1String(".bmp"));
        if (!bmp && !path.endsWith(QLatin1String(".png")))
            continue;
        SCOPED_TRACE(path.toStdString());
        ++pictures;
        const QImage direct = decodeSkinPictureDirectly(path.mid(QStringLiteral(":/skins/").size()));
        QImageReader reader(path, bmp ? "bmp" : "png");
        const QImage qt = reader.read();
        ASSERT_FALSE(qt.isNull());
        ASSERT_FALSE(direct.isNull());
        EXPECT_EQ(direct.format(), qt.format());
        EXPECT_TRUE(direct == qt);
    }
    EXPECT_GT(pictures, 100);
}

TEST(SkinFileDecoder, TakesEightBitColourPngsAndTwentyFourBitBmpsAsQtDoes)
{
    struct Case {
        const char *what;
        QImage::Format format;
        const char *fileFormat;
    };
    const Case cases[] = {
        {"RGB PNG", QImage::Format_RGB32, "png"},
        {"RGBA PNG with alpha levels", QImage::Format_ARGB32, "png"},
        {"24-bit BMP", QImage::Format_RGB32, "bmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = written(sample(c.format), c.fileFormat);
        const QImage direct = std::string(c.fileFormat) == "bmp" ? decodeSkinBmp(bytes) : decodeSkinPng(bytes);
        const QImage qt = readWithQt(bytes, c.fileFormat);
        ASSERT_FALSE(direct.isNull());
        EXPECT_EQ(direct.format(), qt.format());
        EXPECT_TRUE(direct == qt);
    }
}

TEST(SkinFileDecoder, ATopDownBmpReadsTopRowFirst)
{
    QByteArray bytes = written(sample(QImage::Format_RGB32), "bmp");
    const QImage bottomUp = decodeSkinBmp(bytes);
    // Flip the rows and say so with a negative height.
    const int rows = bottomUp.height();
    const int stride = (bottomUp.width() * 3 + 3) & ~3;
    const int pixelsAt = qFromLittleEndian<qint32>(bytes.constData() + 10);
    QByteArray flipped = bytes.left(pixelsAt);
    for (int y = rows - 1; y >= 0; --y)
        flipped += bytes.mid(pixelsAt + y * stride, stride);
    setLittleEndian32(flipped, 22, -rows);
    const QImage topDown = decodeSkinBmp(flipped);
    EXPECT_TRUE(topDown == bottomUp);
    EXPECT_TRUE(topDown == readWithQt(flipped, "bmp"));
}

TEST(SkinFileDecoder, OtherKindsAndDamagedFilesGiveNoImage)
{
    const QByteArray rgbPng = written(sample(QImage::Format_RGB32), "png");
    const QByteArray bmp = written(sample(QImage::Format_RGB32), "bmp");
    QImage palette = sample(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    const auto withInt = [&bmp](int at, qint32 value) {
        QByteArray b = bmp;
        setLittleEndian32(b, at, value);
        return b;
    };
    const auto withBits = [&bmp](quint16 bits) {
        QByteArray b = bmp;
        qToLittleEndian(bits, b.data() + 28);
        return b;
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        bool bmp;
    };
    const Case cases[] = {
        {"palette PNG", written(palette, "png"), false},
        {"grey PNG", written(sample(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8), "png"), false},
        {"16-bit PNG", written(sample(QImage::Format_RGBA64), "png"), false},
        {"PNG cut short", rgbPng.left(rgbPng.size() - 20), false},
        {"not a PNG", QByteArray("not a picture at all"), false},
        {"empty PNG", QByteArray(), false},
        {"32-bit BMP", withBits(32), true},
        {"8-bit BMP", withBits(8), true},
        {"run-length BMP", withInt(30, 1), true},
        {"BMP cut short", bmp.left(bmp.size() - 3), true},
        {"BMP claiming more rows than it has", withInt(22, 5000), true},
        {"BMP with no rows", withInt(22, 0), true},
        {"BMP with the lowest height", withInt(22, std::numeric_limits<qint32>::min()), true},
        {"BMP with pixels inside its header", withInt(10, 20), true},
        {"BMP header only", bmp.left(30), true},
        {"not a BMP", QByteArray(60, 'x'), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isNull() && std::string(c.what) != "empty PNG");
        EXPECT_TRUE((c.bmp ? decodeSkinBmp(c.bytes) : decodeSkinPng(c.bytes)).isNull());
    }
}

TEST(SkinPrefetch, HandsEachListedPictureOutOnce)
{
    const QString listed = QStringLiteral("dvd/normal.png");
    const QString missing = QStringLiteral("dvd/no-such-picture.png");
    const QImage expected = decodeSkinPictureDirectly(listed);
    ASSERT_FALSE(expected.isNull());
    {
        const SkinPrefetch prefetch({listed, missing});
        const std::optional<QImage> first = SkinPrefetch::take(listed);
        ASSERT_TRUE(first.has_value());
        EXPECT_TRUE(*first == expected);
        EXPECT_FALSE(SkinPrefetch::take(listed).has_value()) << "handed out twice";
        EXPECT_FALSE(SkinPrefetch::take(missing).has_value());
        EXPECT_FALSE(SkinPrefetch::take(QStringLiteral("dvd/pressed.png")).has_value()) << "never listed";
        // The readers decode what the prefetch has no more of.
        EXPECT_TRUE(skinImage(listed) == expected);
    }
    EXPECT_FALSE(SkinPrefetch::take(listed).has_value()) << "a prefetch gone still answers";
}

TEST(SkinPrefetch, APictureForgottenIsNotHandedOutAndNotKept)
{
    {
        const QString name = QStringLiteral("panel1/normal.png");
        const SkinPrefetch prefetch({name, QStringLiteral("panel1/pressed.png")});
        // Most likely before the thread has decoded it, whose picture is then dropped too.
        SkinPrefetch::forget(name);
        EXPECT_FALSE(SkinPrefetch::take(name).has_value());
        EXPECT_TRUE(SkinPrefetch::take(QStringLiteral("panel1/pressed.png")).has_value());
    }
    {
        // A double-size reader forgets the picture it stands in for.
        const QString name = QStringLiteral("dvd/normal.png");
        const SkinPrefetch prefetch({name});
        const QPixmap big = skinPixmap(name, 2.0);
        EXPECT_EQ(big.devicePixelRatio(), 2.0);
        EXPECT_FALSE(SkinPrefetch::take(name).has_value());
    }
}

}  // namespace
}  // namespace korvel
