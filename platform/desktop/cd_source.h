#pragma once
// Which disc the programs treat as "the CD": KORVEL_CD_DEVICE (tests), else the setting
// application "korvel", section "cd", key "device", else the first CD-ROM drive. A named
// path may be a drive, a disc image (BIN/CUE, TOC, NRG) or a folder that acts as a disc
// (a video CD copied to disk: mpegav/avseq01.dat …).
#include <QString>

namespace korvel {

class CdSource {
public:
    enum class Kind { None, Drive, Image, Folder };

    static CdSource configured();
    // What `path` is; None when it does not exist.
    static CdSource fromPath(const QString &path);

    Kind kind() const { return kind_; }
    QString path() const { return path_; }
    // Where the disc shows its files (FindCdDrive): a folder with a trailing "/", the mount
    // point of a mounted disc, or the AudioDiscRoot of a drive or image; "" for None.
    QString root() const;

private:
    Kind kind_ = Kind::None;
    QString path_;
};

}  // namespace korvel
