#include "platform/cd/cd_sector_stream.h"

#include "platform/desktop/cd_toc.h"
#include "platform/desktop/cdio_functions.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvel {

namespace {

// Sectors a read asks the drive for. Stopping the player joins libvlc's input thread, which
// waits for the read under way, and a drive may retry a scratched read for seconds: a few
// sectors a read (1/15 s of sound) keep that wait short and still feed playback easily.
constexpr int ChunkSectors = 5;
// A drive that fails this many chunks in a row (six seconds of sound) has lost its disc.
constexpr int MaxFailedChunks = 6 * 75 / ChunkSectors;

void put16(unsigned char *p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

void put32(unsigned char *p, std::uint32_t v)
{
    put16(p, v & 0xffff);
    put16(p + 2, v >> 16);
}

}  // namespace

CdSectorStream::CdSectorStream(QString source, int firstSector, int endSector)
    : source_(std::move(source)), firstSector_(firstSector), endSector_(std::max(firstSector, endSector))
{
    const auto data = static_cast<std::uint32_t>(size() - HeaderSize);
    unsigned char *h = header_.data();
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);             // fmt chunk size
    put16(h + 20, 1);              // PCM
    put16(h + 22, 2);              // channels
    put32(h + 24, 44100);          // sample rate
    put32(h + 28, 44100 * 4);      // bytes per second
    put16(h + 32, 4);              // block align
    put16(h + 34, 16);             // bits per sample
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data);
}

std::uint64_t CdSectorStream::size() const
{
    return HeaderSize + std::uint64_t(endSector_ - firstSector_) * CdToc::BytesPerSector;
}

int CdSectorStream::open(void *opaque, void **datap, std::uint64_t *sizep)
{
    auto *self = static_cast<CdSectorStream *>(opaque);
    if (self->cancelled_.load())
        return -1;
    self->disc_ = CdioHandle(self->source_);
    if (!self->disc_.isOpen())
        return -1;
    self->offset_ = 0;
    self->chunkSector_ = -1;
    self->failedChunks_ = 0;
    *datap = self;
    *sizep = self->size();
    return 0;
}

ssize_t CdSectorStream::read(void *opaque, unsigned char *buf, std::size_t len)
{
    auto *self = static_cast<CdSectorStream *>(opaque);
    if (self->cancelled_.load())
        return -1;
    return self->readAt(buf, len);
}

int CdSectorStream::seek(void *opaque, std::uint64_t offset)
{
    auto *self = static_cast<CdSectorStream *>(opaque);
    if (self->cancelled_.load() || offset > self->size())
        return -1;
    self->offset_ = offset;
    return 0;
}

void CdSectorStream::close(void *opaque)
{
    auto *self = static_cast<CdSectorStream *>(opaque);
    self->disc_ = CdioHandle();
}

ssize_t CdSectorStream::readAt(unsigned char *buf, std::size_t len)
{
    const std::uint64_t total = size();
    if (offset_ >= total || len == 0)
        return 0;
    len = static_cast<std::size_t>(std::min<std::uint64_t>(len, total - offset_));
    if (offset_ < HeaderSize) {
        const std::size_t n = std::min<std::size_t>(len, HeaderSize - offset_);
        std::memcpy(buf, header_.data() + offset_, n);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }
    const std::uint64_t pcm = offset_ - HeaderSize;
    const int sector = firstSector_ + static_cast<int>(pcm / CdToc::BytesPerSector);
    if (!loadChunk(sector))
        return -1;
    const std::uint64_t chunkStart = std::uint64_t(chunkSector_ - firstSector_) * CdToc::BytesPerSector;
    const std::size_t at = static_cast<std::size_t>(pcm - chunkStart);
    const std::size_t n = std::min(len, chunk_.size() - at);
    std::memcpy(buf, chunk_.data() + at, n);
    offset_ += n;
    return static_cast<ssize_t>(n);
}

bool CdSectorStream::loadChunk(int sector)
{
    if (chunkSector_ >= 0 && sector >= chunkSector_ && sector < chunkSector_ + chunkSectors_)
        return true;
    const int count = std::min(ChunkSectors, endSector_ - sector);
    if (count <= 0 || !disc_.isOpen())
        return false;
    chunk_.resize(std::size_t(count) * CdToc::BytesPerSector);
    const driver_return_code_t rc =
        cdio().cdio_read_audio_sectors(disc_.get(), chunk_.data(), sector, static_cast<unsigned>(count));
    if (rc != DRIVER_OP_SUCCESS) {
        // A scratch plays as a moment of silence; a disc that is gone ends the stream.
        if (++failedChunks_ > MaxFailedChunks)
            return false;
        std::fill(chunk_.begin(), chunk_.end(), 0);
    } else {
        failedChunks_ = 0;
    }
    chunkSector_ = sector;
    chunkSectors_ = count;
    return true;
}

}  // namespace korvel
