#include "platform/vlc/vlc_dvd_navigator.h"

#include "framework/components/dvd_time_text.h"
#include "framework/settings/settings_store.h"
#include "platform/vlc/audio_levels.h"
#include "platform/vlc/vlc_functions.h"
#include "platform/vlc/vlc_instance.h"
#include "platform/vlc/vlc_plugin_probe.h"
#include "platform/vlc/vlc_video_output.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

constexpr int kQuietest = -10000;
constexpr int kBackScanMs = 250;
constexpr int kVolumeRetryMs = 100;
constexpr int kVolumeAttempts = 100;  // ten seconds for a slow drive to start the sound

// The engine events the navigator follows; everything else it asks for when asked.
constexpr int kEvents[] = {
    libvlc_MediaPlayerPlaying, libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerTitleChanged, libvlc_MediaPlayerESAdded, libvlc_MediaPlayerESDeleted,
};

// The disc menus the navigator can ask for, as VLC's menu title lists them (its "chapters").
int vlcMenuEntry(int menu)
{
    switch (menu) {
    case 2: return 2;  // title menu
    case 3: return 1;  // root menu
    case 4: return 4;  // subpicture menu
    case 5: return 5;  // audio menu
    case 6: return 6;  // angle menu
    case 7: return 3;  // chapter menu
    default: return -1;
    }
}

// Hundredths of a decibel to libvlc's volume, on the same scale as the media player's.
int vlcVolume(int hundredthsDb)
{
    if (hundredthsDb <= kQuietest)
        return 0;
    return audio::vlcVolumeForAmplitude(audio::playerVolumeToAmplitude(hundredthsDb));
}

QString snapshotPath(const QString &folder)
{
    const QString stem = QStringLiteral("velmo-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder + QLatin1Char('/') + stem + QStringLiteral(".png");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".png");
    return path;
}

}  // namespace

VlcDvdNavigator::VlcDvdNavigator(QObject *parent) : VlcDvdNavigator(QString(), parent) {}

VlcDvdNavigator::VlcDvdNavigator(const QString &source, QObject *parent)
    : DvdNavigator(parent), source_(source), video_(new VlcVideoOutput(this))
{
    connect(video_, &VlcVideoOutput::frameReady, this, &DvdNavigator::frameReady);
    backScan_.setInterval(kBackScanMs);
    connect(&backScan_, &QTimer::timeout, this, &VlcDvdNavigator::backScanStep);
    volumeRetry_.setInterval(kVolumeRetryMs);
    connect(&volumeRetry_, &QTimer::timeout, this, &VlcDvdNavigator::applyVolume);
}

VlcDvdNavigator::~VlcDvdNavigator()
{
    backScan_.stop();
    volumeRetry_.stop();
    // The player goes before the media it plays and the video output its pictures go to.
    engine_.reset();
    if (media_)
        vlc().libvlc_media_release(media_);
}

DvdSource VlcDvdNavigator::resolvedSource() const
{
    QString path = source_;
    if (path.isEmpty())
        path = ReadSetting(QStringLiteral("korvel"), QStringLiteral("dvd"), QStringLiteral("device"), QString());
    if (path.isEmpty())
        path = DvdSource::firstDrive();
    return DvdSource::fromPath(path);
}

// Runs on a libvlc thread: notes the run and posts to the UI thread. Detaching in the destructor
// waits for a running callback, and a post to a destroyed navigator is dropped by Qt.
void VlcDvdNavigator::onVlcEvent(const libvlc_event_t *event, void *self)
{
    auto *nav = static_cast<VlcDvdNavigator *>(self);
    const int type = event->type;
    const quint64 run = nav->run_.load();
    QMetaObject::invokeMethod(nav, [nav, type, run] { nav->handleEvent(type, run); }, Qt::QueuedConnection);
}

void VlcDvdNavigator::handleEvent(int type, quint64 run)
{
    if (run != run_.load())
        return;  // from a disc that was stopped, ended or replaced since
    switch (type) {
    case libvlc_MediaPlayerPlaying:
        retryVolume();
        break;
    case libvlc_MediaPlayerEndReached:
    case libvlc_MediaPlayerEncounteredError:
        // The disc's program ended or could not be read: nothing is loaded any more.
        closeMedia();
        break;
    case libvlc_MediaPlayerTitleChanged:
        current();
        break;
    default:
        break;
    }
    // Each of these events may come with titles or streams the lists did not know yet.
    Q_EMIT discContentsChanged();
}

bool VlcDvdNavigator::ensurePlayer()
{
    if (engine_)
        return true;
    // Not on the tone control: the navigator's volume is its own.
    engine_.emplace(std::nullopt, kEvents, &VlcDvdNavigator::onVlcEvent, this);
    if (!engine_->get()) {
        engine_.reset();
        return false;
    }
    video_->attach(engine_->get());
    return true;
}

void VlcDvdNavigator::closeMedia()
{
    backScan_.stop();
    volumeRetry_.stop();
    // Called once the engine is stopped (its input thread joined) or has ended: whatever it still
    // has queued is of the run closed here.
    run_.fetch_add(1);
    open_ = false;
    titles_.clear();
    current_ = Current{};
    video_->clear();
}

bool VlcDvdNavigator::engineStopped() const
{
    if (!isOpen())
        return false;
    const libvlc_state_t state = vlc().libvlc_media_player_get_state(player());
    return state == libvlc_Ended || state == libvlc_Error;
}

std::uint32_t VlcDvdNavigator::startPlayback()
{
    if (isOpen()) {
        stopScans();
        const libvlc_state_t state = vlc().libvlc_media_player_get_state(player());
        if (state == libvlc_Paused) {
            vlc().libvlc_media_player_set_pause(player(), 0);
            return DvdError::Ok;
        }
        if (state == libvlc_Opening || state == libvlc_Buffering || state == libvlc_Playing)
            return DvdError::Ok;
    }
    // No engine is reported before no disc: without the DVD access no disc could be read anyway.
    if (!sharedVlcInstance() || !vlcDvdPluginAvailable())
        return DvdError::NoDecoder;
    const DvdSource source = resolvedSource();
    if (!source.hasDisc())
        return DvdError::NoDisc;
    if (!ensurePlayer())
        return DvdError::NoDecoder;

    // A player that ended keeps its dead input until stopped; play() would only poke that.
    vlc().libvlc_media_player_stop(player());
    closeMedia();
    if (media_)
        vlc().libvlc_media_release(media_);
    media_ = vlc().libvlc_media_new_location(sharedVlcInstance(), source.mrl().toUtf8().constData());
    if (!media_)
        return DvdError::Failed;
    vlc().libvlc_media_player_set_media(player(), media_);
    opened_ = source;
    angles_ = source.titleAngles();
    if (vlc().libvlc_media_player_play(player()) != 0)
        return DvdError::Failed;
    open_ = true;
    retryVolume();
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::pausePlayback()
{
    if (!isOpen())
        return DvdError::Failed;
    stopScans();
    vlc().libvlc_media_player_set_pause(player(), 1);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::stopPlayback()
{
    if (!player())
        return DvdError::Ok;
    stopScans();
    vlc().libvlc_media_player_stop(player());
    closeMedia();
    return DvdError::Ok;
}

const std::vector<VlcDvdNavigator::TitleInfo> &VlcDvdNavigator::titles() const
{
    if (!titles_.empty() || !isOpen())
        return titles_;
    libvlc_title_description_t **list = nullptr;
    const int count = vlc().libvlc_media_player_get_full_title_descriptions(player(), &list);
    for (int i = 0; i < count; ++i)
        titles_.push_back({i, (list[i]->i_flags & libvlc_title_menu) != 0, list[i]->i_duration});
    if (count > 0)
        vlc().libvlc_title_descriptions_release(list, static_cast<unsigned>(count));
    return titles_;
}

int VlcDvdNavigator::libvlcIndexOfTitle(int title) const
{
    int n = 0;
    for (const TitleInfo &t : titles()) {
        if (!t.menu && ++n == title)
            return t.index;
    }
    return -1;
}

int VlcDvdNavigator::titleNumberOfIndex(int index) const
{
    int n = 0;
    for (const TitleInfo &t : titles()) {
        if (!t.menu)
            ++n;
        if (t.index == index)
            return t.menu ? 0 : n;
    }
    return 0;
}

bool VlcDvdNavigator::indexIsMenu(int index) const
{
    for (const TitleInfo &t : titles()) {
        if (t.index == index)
            return t.menu;
    }
    return false;
}

int VlcDvdNavigator::menuIndex() const
{
    for (const TitleInfo &t : titles()) {
        if (t.menu)
            return t.index;
    }
    return -1;
}

bool VlcDvdNavigator::inMenu() const
{
    if (!isOpen() || titles().empty())
        return false;
    const int i = vlc().libvlc_media_player_get_title(player());
    return i >= 0 && indexIsMenu(i);
}

bool VlcDvdNavigator::playingRealTitle(int *index) const
{
    if (!isOpen() || titles().empty())
        return false;
    const int i = vlc().libvlc_media_player_get_title(player());
    if (i < 0 || indexIsMenu(i))
        return false;
    if (index)
        *index = i;
    return true;
}

const VlcDvdNavigator::Current &VlcDvdNavigator::current() const
{
    int index = -1;
    if (!playingRealTitle(&index))
        return current_;
    current_.index = index;
    current_.chapter = vlc().libvlc_media_player_get_chapter(player());
    current_.timeMs = std::max<libvlc_time_t>(0, vlc().libvlc_media_player_get_time(player()));
    const libvlc_time_t length = vlc().libvlc_media_player_get_length(player());
    std::int64_t fallback = 0;
    for (const TitleInfo &t : titles_) {
        if (t.index == index)
            fallback = t.lengthMs;
    }
    current_.lengthMs = length > 0 ? length : fallback;
    return current_;
}

std::uint32_t VlcDvdNavigator::jumpToTitle(int title)
{
    const int index = isOpen() ? libvlcIndexOfTitle(title) : -1;
    if (index < 0)
        return DvdError::Failed;
    stopScans();
    vlc().libvlc_media_player_set_title(player(), index);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::jumpToChapter(int chapter)
{
    const int index = isOpen() ? current().index : -1;
    if (index < 0 || chapter < 1 || chapter > vlc().libvlc_media_player_get_chapter_count_for_title(player(), index))
        return DvdError::Failed;
    stopScans();
    // From a menu: the chapter of the title the menu was called from.
    if (!playingRealTitle())
        vlc().libvlc_media_player_set_title(player(), index);
    vlc().libvlc_media_player_set_chapter(player(), chapter - 1);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::jumpToTimeText(const QString &time)
{
    std::int64_t ms = 0;
    if (!playingRealTitle() || !parseDvdTimeText(time, &ms) || ms > current().lengthMs)
        return DvdError::Failed;
    stopScans();
    vlc().libvlc_media_player_set_time(player(), ms);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::scanForward(double rate)
{
    if (!isOpen() || !(rate > 0))
        return DvdError::Failed;
    backScan_.stop();
    if (vlc().libvlc_media_player_get_state(player()) == libvlc_Paused)
        vlc().libvlc_media_player_set_pause(player(), 0);
    const bool set = vlc().libvlc_media_player_set_rate(player(), static_cast<float>(rate)) == 0;
    return set ? DvdError::Ok : DvdError::Failed;
}

std::uint32_t VlcDvdNavigator::scanBackward(double rate)
{
    if (!playingRealTitle() || !(rate > 0))
        return DvdError::Failed;
    stopScans();
    if (vlc().libvlc_media_player_get_state(player()) == libvlc_Paused)
        vlc().libvlc_media_player_set_pause(player(), 0);
    backRate_ = rate;
    backTargetMs_ = current().timeMs;
    backScan_.start();
    return DvdError::Ok;
}

void VlcDvdNavigator::backScanStep()
{
    if (!playingRealTitle()) {
        backScan_.stop();
        return;
    }
    backTargetMs_ -= static_cast<std::int64_t>(backRate_ * kBackScanMs);
    if (backTargetMs_ <= 0) {
        backTargetMs_ = 0;
        backScan_.stop();
    }
    vlc().libvlc_media_player_set_time(player(), backTargetMs_);
}

void VlcDvdNavigator::stopScans()
{
    backScan_.stop();
    if (player() && vlc().libvlc_media_player_get_rate(player()) != 1.0f)
        vlc().libvlc_media_player_set_rate(player(), 1.0f);
}

std::uint32_t VlcDvdNavigator::openDiscMenu(int menu)
{
    const int entry = vlcMenuEntry(menu);
    const int index = isOpen() ? menuIndex() : -1;
    if (entry < 0 || index < 0)
        return DvdError::Failed;
    stopScans();
    current();  // keep where the title was left, to show and resume it
    const bool inMenu = !playingRealTitle();
    // Selecting the menu title calls up the root menu; its other entries are the other menus.
    if (!inMenu || entry == 1)
        vlc().libvlc_media_player_set_title(player(), index);
    if (entry != 1)
        vlc().libvlc_media_player_set_chapter(player(), entry);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::leaveDiscMenu()
{
    // During a title there is no menu to leave.
    if (!isOpen() || playingRealTitle())
        return DvdError::Failed;
    stopScans();
    if (current_.index < 0)
        return jumpToTitle(1);
    // The menu title's first entry is "resume": back to where the title was left.
    vlc().libvlc_media_player_set_chapter(player(), 0);
    return DvdError::Ok;
}

int VlcDvdNavigator::chapterCount(int title) const
{
    const int index = isOpen() ? libvlcIndexOfTitle(title) : -1;
    if (index < 0)
        return 0;
    return std::max(0, vlc().libvlc_media_player_get_chapter_count_for_title(player(), index));
}

// Buttons belong to a menu: during a title dvdnav has none to move among, and a move or an
// activation would be lost without a word.
std::uint32_t VlcDvdNavigator::navigateMenu(unsigned action)
{
    if (!inMenu())
        return DvdError::Failed;
    vlc().libvlc_media_player_navigate(player(), action);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::menuButtonUp()
{
    return navigateMenu(libvlc_navigate_up);
}

std::uint32_t VlcDvdNavigator::menuButtonDown()
{
    return navigateMenu(libvlc_navigate_down);
}

std::uint32_t VlcDvdNavigator::menuButtonLeft()
{
    return navigateMenu(libvlc_navigate_left);
}

std::uint32_t VlcDvdNavigator::menuButtonRight()
{
    return navigateMenu(libvlc_navigate_right);
}

std::uint32_t VlcDvdNavigator::menuButtonActivate()
{
    return navigateMenu(libvlc_navigate_activate);
}

// Chapters are set directly: libvlc's own next/previous would run on into the next title or,
// before the first chapter, into the menu.
std::uint32_t VlcDvdNavigator::nextChapter()
{
    int index = -1;
    if (!playingRealTitle(&index))
        return DvdError::Failed;
    const int chapter = vlc().libvlc_media_player_get_chapter(player());
    if (chapter < 0 || chapter + 1 >= vlc().libvlc_media_player_get_chapter_count_for_title(player(), index))
        return DvdError::Failed;
    stopScans();
    vlc().libvlc_media_player_set_chapter(player(), chapter + 1);
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::previousChapter()
{
    if (!playingRealTitle())
        return DvdError::Failed;
    stopScans();
    // Before the first chapter there is none: the first starts again, as disc players do.
    vlc().libvlc_media_player_set_chapter(player(), std::max(0, vlc().libvlc_media_player_get_chapter(player()) - 1));
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::menuGoBack()
{
    if (!isOpen())
        return DvdError::Failed;
    stopScans();
    if (playingRealTitle()) {
        vlc().libvlc_media_player_set_chapter(player(), std::max(0, vlc().libvlc_media_player_get_chapter(player())));
        return DvdError::Ok;
    }
    const int index = menuIndex();
    if (index < 0)
        return DvdError::Failed;
    vlc().libvlc_media_player_set_title(player(), index);
    return DvdError::Ok;
}

std::vector<VlcDvdNavigator::Track> VlcDvdNavigator::tracks(bool audio) const
{
    std::vector<Track> out;
    // A menu's streams are its own (buttons, menu music), not the film's.
    if (!playingRealTitle())
        return out;
    libvlc_track_description_t *list = audio ? vlc().libvlc_audio_get_track_description(player())
                                             : vlc().libvlc_video_get_spu_description(player());
    for (const libvlc_track_description_t *t = list; t; t = t->p_next) {
        if (t->i_id >= 0)  // -1 is libvlc's "Disable" entry
            out.push_back({t->i_id, QString::fromUtf8(t->psz_name ? t->psz_name : "")});
    }
    if (list)
        vlc().libvlc_track_description_list_release(list);
    return out;
}

bool VlcDvdNavigator::selectTrack(bool audio, int index)
{
    const std::vector<Track> list = tracks(audio);
    if (index < 0 || index >= static_cast<int>(list.size()))
        return false;
    const int id = list[static_cast<size_t>(index)].id;
    return (audio ? vlc().libvlc_audio_set_track(player(), id) : vlc().libvlc_video_set_spu(player(), id)) == 0;
}

bool VlcDvdNavigator::subtitleStreamText(int stream, QString *text) const
{
    const std::vector<Track> list = tracks(false);
    if (stream < 0 || stream >= static_cast<int>(list.size())) {
        text->clear();
        return false;
    }
    *text = list[static_cast<size_t>(stream)].name;
    return true;
}

int VlcDvdNavigator::displayNumberA() const
{
    const Current &c = current();
    return c.index < 0 ? 0 : titleNumberOfIndex(c.index);
}

int VlcDvdNavigator::displayNumberB() const
{
    const Current &c = current();
    return c.index < 0 || c.chapter < 0 ? 0 : c.chapter + 1;
}

QString VlcDvdNavigator::elapsedTimeText() const
{
    const Current &c = current();
    return dvdTimeText(c.index < 0 ? 0 : c.timeMs);
}

QString VlcDvdNavigator::titleLengthText() const
{
    const Current &c = current();
    return dvdTimeText(c.index < 0 ? 0 : c.lengthMs);
}

int VlcDvdNavigator::titleCount() const
{
    const auto &list = titles();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const TitleInfo &t) { return !t.menu; }));
}

int VlcDvdNavigator::subtitleStreamCount() const { return static_cast<int>(tracks(false).size()); }

int VlcDvdNavigator::audioStreamCount() const { return static_cast<int>(tracks(true).size()); }

// The disc's title table tells the angles; a title that plays has one at least.
int VlcDvdNavigator::angleCount() const
{
    const int title = playingRealTitle() ? displayNumberA() : 0;
    if (title < 1)
        return 0;
    return std::max(1, angles_.value(title - 1, 1));
}

std::uint32_t VlcDvdNavigator::setSubtitleStream(int index)
{
    return selectTrack(false, index) ? DvdError::Ok : DvdError::Failed;
}

std::uint32_t VlcDvdNavigator::setAudioStream(int index)
{
    return selectTrack(true, index) ? DvdError::Ok : DvdError::Failed;
}

// dvdnav starts every title at its first angle and libvlc 3 has no call to change it: the
// first angle is the one that plays, any other cannot be reached.
std::uint32_t VlcDvdNavigator::setAngleNumber(int index)
{
    return index == 0 && angleCount() > 0 ? DvdError::Ok : DvdError::Failed;
}

std::uint32_t VlcDvdNavigator::setVolumeLevel(int hundredthsDb)
{
    if (hundredthsDb > 0)
        return DvdError::Failed;
    volume_ = std::max(hundredthsDb, kQuietest);
    retryVolume();
    return DvdError::Ok;
}

void VlcDvdNavigator::applyVolume()
{
    if (!player())
        return;
    if (vlc().libvlc_audio_set_volume(player(), vlcVolume(volume_)) == 0) {
        volumeRetry_.stop();
        return;
    }
    // libvlc makes its audio output once the disc's sound starts, a moment into playback; until
    // then the volume has nowhere to go and is tried again shortly.
    if (isOpen() && volumeAttempts_ < kVolumeAttempts) {
        ++volumeAttempts_;
        if (!volumeRetry_.isActive())
            volumeRetry_.start();
    } else {
        volumeRetry_.stop();
    }
}

void VlcDvdNavigator::retryVolume()
{
    volumeAttempts_ = 0;
    applyVolume();
}

std::uint32_t VlcDvdNavigator::ejectDisc()
{
    stopPlayback();
    const DvdSource source = opened_.kind() != DvdSource::Kind::None ? opened_ : resolvedSource();
    return source.eject() ? DvdError::Ok : DvdError::Failed;
}

std::uint32_t VlcDvdNavigator::setZoomMode(int mode)
{
    if (mode < 0 || mode > 2)
        return DvdError::Failed;
    zoom_ = mode;
    Q_EMIT zoomModeChanged(mode);
    Q_EMIT frameReady();  // the picture changed with the mode, also while paused
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::menuSessionBegin()
{
    if (!isOpen())
        return DvdError::Failed;
    menuSession_ = true;
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::menuSessionEnd()
{
    menuSession_ = false;
    return DvdError::Ok;
}

std::uint32_t VlcDvdNavigator::saveSnapshot()
{
    QImage frame = currentFrame();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (frame.isNull() || folder.isEmpty() || !QDir().mkpath(folder))
        return DvdError::Failed;
    // DVD pixels are not square: save the picture as it is shown. The frame's resolution tells
    // their shape (width : height = dpmY : dpmX), as for the window that paints it.
    const int dpmX = frame.dotsPerMeterX();
    const int dpmY = frame.dotsPerMeterY();
    if (dpmX > 0 && dpmY > 0 && dpmX != dpmY) {
        const int width = static_cast<int>(std::lround(frame.width() * double(dpmY) / dpmX));
        frame = frame.scaled(width, frame.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frame.setDotsPerMeterX(frame.dotsPerMeterY());
    }
    const QString path = snapshotPath(folder);
    if (!frame.save(path, "PNG"))
        return DvdError::Failed;
    lastSnapshot_ = path;
    return DvdError::Ok;
}

QImage VlcDvdNavigator::currentFrame() const { return dvdZoomedFrame(video_->currentFrame(), zoom_); }

}  // namespace korvel
