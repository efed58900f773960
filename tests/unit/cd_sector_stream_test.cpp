// links: korvel_cd
// The WAV stream over a disc's sectors, read through the callbacks libvlc calls, on a BIN/CUE
// image: the bytes, the size of each read from the disc, seeking and cancelling.
#include "platform/cd/cd_sector_stream.h"
#include "platform/desktop/cd_toc.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace korvel;

namespace {

constexpr std::size_t kSector = CdToc::BytesPerSector;

class CdSectorStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        image = test::makeAudioCdImage(dir.path());
        QFile bin(image.binPath);
        ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
        disc = bin.readAll();
    }

    // A stream of track 2, opened as libvlc opens it.
    void open()
    {
        const int first = image.trackSectors[0];
        stream = std::make_unique<CdSectorStream>(image.cuePath, first, first + image.trackSectors[1]);
        ASSERT_EQ(CdSectorStream::open(stream.get(), &data, &size), 0);
    }

    // Track 2's PCM as the image holds it.
    QByteArray trackTwo() const
    {
        return disc.mid(qsizetype(image.trackSectors[0] * kSector), qsizetype(image.trackSectors[1] * kSector));
    }

    test::TempDir dir;
    test::AudioCdImage image;
    QByteArray disc;
    std::unique_ptr<CdSectorStream> stream;
    void *data = nullptr;
    std::uint64_t size = 0;
};

TEST_F(CdSectorStreamTest, ServesTheTrackInSmallReads)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(size, CdSectorStream::HeaderSize + trackTwo().size());

    QByteArray got;
    std::vector<unsigned char> buf(256 * 1024);
    std::size_t largest = 0;
    for (ssize_t n; (n = CdSectorStream::read(data, buf.data(), buf.size())) > 0;) {
        got.append(reinterpret_cast<const char *>(buf.data()), n);
        if (got.size() > qsizetype(CdSectorStream::HeaderSize))
            largest = std::max(largest, std::size_t(n));
    }
    ASSERT_EQ(std::uint64_t(got.size()), size);
    EXPECT_TRUE(got.startsWith("RIFF"));
    EXPECT_EQ(got.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_TRUE(got.mid(CdSectorStream::HeaderSize) == trackTwo());
    // Stopping the player waits for the read under way: a read asks the disc for a few sectors
    // only (a scratch can make a drive retry each read for seconds), however much is asked for.
    EXPECT_LE(largest, 6 * kSector);
    CdSectorStream::close(data);
}

TEST_F(CdSectorStreamTest, SeeksIntoTheSoundAndFailsEverythingOnceCancelled)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(CdSectorStream::seek(data, size + 1), -1);

    // Into the middle of a sector past the first reads.
    const std::size_t at = 37 * kSector + 1000;
    ASSERT_EQ(CdSectorStream::seek(data, CdSectorStream::HeaderSize + at), 0);
    unsigned char buf[4000];
    const ssize_t n = CdSectorStream::read(data, buf, sizeof buf);
    ASSERT_GT(n, 0);
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char *>(buf), n) == trackTwo().mid(qsizetype(at), n));

    stream->cancel();
    EXPECT_EQ(CdSectorStream::read(data, buf, sizeof buf), -1);
    EXPECT_EQ(CdSectorStream::seek(data, 0), -1);
    CdSectorStream::close(data);
    EXPECT_EQ(CdSectorStream::open(stream.get(), &data, &size), -1);
}

}  // namespace
