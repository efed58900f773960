#pragma once
// The root at which an audio disc shows its tracks as "Track01.cda" … files, as desktop
// systems list audio discs. A drive has no folder to show them in, so the root is a
// virtual path: "cdda:" + the drive or image path + "/" (for instance "cdda:/dev/sr0/").
// The wildcard lookup and the folder walk list it from the disc's table of contents; joining
// "mpegav/" to it names no folder, so a video CD probe there finds nothing.
#include <QString>

namespace korvel {

class AudioDiscRoot {
public:
    static QString rootOf(const QString &source);
    static bool isAudioDiscPath(const QString &path);
    // The drive or image behind `folder` when it is exactly such a root; "" otherwise.
    static QString sourceOf(const QString &folder);
};

}  // namespace korvel
