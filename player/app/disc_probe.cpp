/*
 * Looks up the CD drive and the first matching file names on a worker, then starts the disc they
 * point to. probeDisc only gathers names into a DiscProbeResult; probeDiscAtStartup joins them
 * into paths in the session's PanelState and acts on them. The video CD and audio CD checks run
 * one after the other, and neither excludes the other.
 */
#include "player/app/disc_probe.h"

#include "framework/tasks/background_call.h"
#include "player/app/orlena_app.h"
#include "player/app/video_cd_loader.h"

namespace korvel {

void probeDisc(QObject *context, const OrlenaServices &services, std::optional<QString> root,
               std::function<void(const DiscProbeResult &)> done)
{
    // The lookups are captured by copy, as the worker may outlive this call. A given root, even an
    // empty one, skips the drive search.
    std::function<DiscProbeResult()> work = [findCdDrive = services.findCdDrive, firstMatch = services.firstMatch,
                                             root]() {
        DiscProbeResult r;
        r.cdRoot = root ? *root : (findCdDrive ? findCdDrive() : QString());
        if (firstMatch) {
            r.segmentOne = firstMatch(r.cdRoot + QStringLiteral("mpegav/"), QStringLiteral("*1*.dat"));
            r.firstTrack = firstMatch(r.cdRoot, QStringLiteral("*01*.cda"));
        }
        return r;
    };
    runInBackground<DiscProbeResult>(context, std::move(work),
                                     [done = std::move(done)](DiscProbeResult r) { done(r); });
}

void probeDiscAtStartup(OrlenaApp &app)
{
    probeDisc(&app, app.services(), std::nullopt, [&app](const DiscProbeResult &r) {
        OrlenaSession &session = app.session();
        PanelState &st = session.state();
        if (!r.cdRoot.isEmpty())
            st.CdRoot = r.cdRoot;
        // Video CD: the loader builds the segment list and starts segment 1.
        st.VcdFolder = st.CdRoot + QStringLiteral("mpegav/");
        st.VcdProbe = st.VcdFolder + r.segmentOne;
        // With no segment found both strings are equal: root "/cd/" gives "/cd/mpegav/" twice, and
        // the loader stays off.
        if (!st.VcdProbe.isEmpty() && st.VcdProbe != st.VcdFolder) {
            app.videoCdLoader().start();
            session.positionTimer().start();
        }
        // Audio CD: its first track file is exactly "Track01.cda".
        st.CdProbe = st.CdRoot + r.firstTrack;
        // The search pattern is looser than this test: "Track101.cda" matches "*01*.cda" too, but
        // starts nothing here.
        if (st.CdProbe == st.CdRoot + QStringLiteral("Track01.cda")) {
            st.TitleText = app.vendorHomePage();
            session.cd().command(QStringLiteral("open"));
            session.cd().command(QStringLiteral("play"));
            st.CdProbe = QStringLiteral("null");
            session.positionTimer().start();
            session.displayTimer().start();
            session.setMark(OrlenaSession::PlayMark, true);
        }
        session.notifyChanged();
    });
}

}  // namespace korvel
