#pragma once
// An open libcdio source (a drive, or a BIN/CUE, TOC or NRG image), closed with its owner.
// libcdio's own messages are switched off: the programs report nothing about discs.
#include <QString>
#include <cdio/cdio.h>

namespace korvel {

class CdioHandle {
public:
    CdioHandle() = default;
    // Opens `source` by its kind: a block device as a drive, a file as an image by its suffix.
    explicit CdioHandle(const QString &source);
    ~CdioHandle();
    CdioHandle(CdioHandle &&other) noexcept;
    CdioHandle &operator=(CdioHandle &&other) noexcept;
    CdioHandle(const CdioHandle &) = delete;
    CdioHandle &operator=(const CdioHandle &) = delete;

    bool isOpen() const { return cdio_ != nullptr; }
    CdIo_t *get() const { return cdio_; }
    // Ejects the disc of a drive (closing this handle); false for images.
    bool eject();
    bool isImage() const { return image_; }

    // libcdio keeps process-wide state: set it up once, before any thread opens a source.
    static void initialize();

private:
    void close();

    CdIo_t *cdio_ = nullptr;
    bool image_ = false;
};

}  // namespace korvel
