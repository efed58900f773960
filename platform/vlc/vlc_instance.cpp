#include "platform/vlc/vlc_instance.h"

#include "platform/vlc/vlc_functions.h"

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace korvel {

namespace {

libvlc_instance_t *makeInstance()
{
    // An embedded player: pictures go to our own widgets, so no title overlay, no OSD,
    // no statistics and no interfaces of VLC's own.
    std::vector<QByteArray> args = {
        "--quiet",
        "--no-video-title-show",
        "--no-stats",
        "--no-osd",
        "--no-snapshot-preview",
        "--no-media-library",
        "--no-one-instance",
        "--intf=dummy",
    };
    const QByteArray aout = qgetenv("KORVEL_VLC_AOUT");
    if (!aout.isEmpty())
        args.push_back("--aout=" + aout);

    std::vector<const char *> argv;
    argv.reserve(args.size());
    for (const QByteArray &a : args)
        argv.push_back(a.constData());
    return vlc().libvlc_new(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

libvlc_instance_t *sharedVlcInstance()
{
    // Made once, on first use, and kept for the whole run: players of both windows share it and
    // releasing it at exit would race players still being torn down.
    static libvlc_instance_t *const instance = makeInstance();
    return instance;
}

}  // namespace korvel
