#pragma once
// What is in the CD-ROM drive: its root, the first video CD segment in its "mpegav/" folder and
// its first audio track file. The lookups run off the UI thread (a drive can take seconds to spin
// up, a disc image can block on open) and the result comes back to the UI thread.
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace korvel {

class OrlenaApp;
struct OrlenaServices;

struct DiscProbeResult {
    QString cdRoot;      // the drive's root ("" when none); the root asked for when one was given
    QString segmentOne;  // first name matching "*1*.dat" in cdRoot + "mpegav/", or ""
    QString firstTrack;  // first name matching "*01*.cda" in cdRoot, or ""
};

// Looks up the drive when `root` is none, then the segment and the track. `done` runs on the UI
// thread unless `context` is gone.
void probeDisc(QObject *context, const OrlenaServices &services, std::optional<QString> root,
               std::function<void(const DiscProbeResult &)> done);

// Start-up: finds the drive once and starts a video CD (through the loader) or an audio CD.
void probeDiscAtStartup(OrlenaApp &app);

}  // namespace korvel
