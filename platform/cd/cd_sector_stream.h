#pragma once
// A stretch of an audio disc served to libvlc as a WAV stream: a 44-byte header, then the
// sectors' PCM (44.1 kHz, 16-bit, stereo, little-endian), read from the disc as libvlc asks.
// The callbacks run on libvlc's input thread; cancel() (UI thread) makes every later read fail,
// so stopping the player never waits on a stream that keeps feeding it, only on the one small
// read from the disc under way.
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <sys/types.h>
#include <vector>

#include "platform/desktop/cdio_handle.h"

namespace korvel {

class CdSectorStream {
public:
    static constexpr std::size_t HeaderSize = 44;

    CdSectorStream(QString source, int firstSector, int endSector);

    void cancel() { cancelled_.store(true); }
    std::uint64_t size() const;

    // libvlc_media_new_callbacks callbacks; `opaque` is the stream.
    static int open(void *opaque, void **datap, std::uint64_t *sizep);
    static ssize_t read(void *opaque, unsigned char *buf, std::size_t len);
    static int seek(void *opaque, std::uint64_t offset);
    static void close(void *opaque);

private:
    ssize_t readAt(unsigned char *buf, std::size_t len);
    bool loadChunk(int sector);

    const QString source_;
    const int firstSector_;
    const int endSector_;
    std::atomic<bool> cancelled_{false};
    CdioHandle disc_;
    std::array<unsigned char, HeaderSize> header_{};
    std::uint64_t offset_ = 0;
    std::vector<unsigned char> chunk_;
    int chunkSector_ = -1;
    int chunkSectors_ = 0;
    int failedChunks_ = 0;
};

}  // namespace korvel
