#include "platform/desktop/mpris_service.h"

#include "platform/desktop/mpris_adaptors.h"
#include "platform/desktop/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace korvel {

namespace {

constexpr int kPollMs = 500;
// A position this far from where playback should be was moved there.
constexpr qint64 kJumpUs = 2'000'000;
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");


QDBusMessage busCall(const QString &method, const QVariantList &args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"), method);
    m.setArguments(args);
    return m;
}

}  // namespace

MprisService::MprisService(MprisPlayerModel &model, MprisIdentity identity, const QDBusConnection &bus,
                           QObject *parent)
    : QObject(parent), model_(model), identity_(std::move(identity)),
      bus_(std::make_unique<QDBusConnection>(bus))
{
    new MprisRootAdaptor(*this);
    player_ = new MprisPlayerAdaptor(*this);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &MprisService::refresh);
}

MprisService::~MprisService()
{
    if (!registered_)
        return;
    poll_.stop();
    bus_->unregisterObject(QString::fromLatin1(kMprisPath));
    // Not waited for: the program is ending, and the name goes with its connection anyway.
    bus_->asyncCall(busCall(QStringLiteral("ReleaseName"), {busName()}));
}

std::unique_ptr<MprisService> MprisService::onSessionBus(MprisPlayerModel &model, MprisIdentity identity)
{
    if (!sessionBusRuns())
        return nullptr;
    auto service = std::make_unique<MprisService>(model, std::move(identity), QDBusConnection::sessionBus());
    if (!service->start())
        return nullptr;
    return service;
}

QString MprisService::busName() const
{
    return QStringLiteral("org.mpris.MediaPlayer2.") + identity_.busSuffix;
}

bool MprisService::start()
{
    if (registered_)
        return true;
    if (!bus_->isConnected())
        return false;
    if (!bus_->registerObject(QString::fromLatin1(kMprisPath), this, QDBusConnection::ExportAdaptors))
        return false;
    registered_ = true;
    published_ = model_.state();
    // Asked without waiting: a slow bus must not hold up the window. The object already
    // answers on the connection's own name meanwhile.
    bus_->asyncCall(busCall(QStringLiteral("RequestName"), {busName(), 0u}));
    poll_.start();
    return true;
}

void MprisService::refresh()
{
    if (!registered_)
        return;
    const MprisState now = model_.state();
    noticeJump(now);
    if (now == published_)
        return;
    QVariantMap changed;
    if (now.status != published_.status)
        changed.insert(QStringLiteral("PlaybackStatus"), mprisStatusText(now.status));
    if (now.track != published_.track)
        changed.insert(QStringLiteral("Metadata"), mprisMetadata(now.track));
    if (now.volume != published_.volume)
        changed.insert(QStringLiteral("Volume"), now.volume);
    const std::pair<const char *, bool MprisState::*> flags[] = {
        {"CanGoNext", &MprisState::canGoNext}, {"CanGoPrevious", &MprisState::canGoPrevious},
        {"CanPlay", &MprisState::canPlay},     {"CanPause", &MprisState::canPause},
        {"CanSeek", &MprisState::canSeek}};
    for (const auto &[name, flag] : flags)
        if (now.*flag != published_.*flag)
            changed.insert(QString::fromLatin1(name), now.*flag);
    published_ = now;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kMprisPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    bus_->send(signal);
}

void MprisService::noticeJump(const MprisState &now)
{
    const qint64 position = model_.positionUs();
    // Where playback would be by now, had nobody moved it; a seek bar dragged in the program
    // itself (or a chapter skipped) lands far from there. A new track is news of its own.
    qint64 expected = lastPosition_;
    if (published_.status == MprisState::Status::Playing)
        expected += sinceLastPosition_.elapsed() * 1000;
    if (sinceLastPosition_.isValid() && now.track.id == published_.track.id
        && std::abs(position - expected) > kJumpUs)
        Q_EMIT player_->Seeked(position);
    lastPosition_ = position;
    sinceLastPosition_.restart();
}

void MprisService::announceSeek(qint64 positionUs)
{
    Q_EMIT player_->Seeked(positionUs);
    lastPosition_ = positionUs;
    sinceLastPosition_.restart();
}

void MprisService::playPause()
{
    // What a player cannot do is left undone, as MPRIS has it for every method with a Can flag.
    const MprisState now = model_.state();
    if (now.status == MprisState::Status::Playing) {
        if (now.canPause)
            model_.pause();
    } else if (now.canPlay) {
        model_.play();
    }
}

void MprisService::seekBy(qint64 offsetUs)
{
    const MprisState now = model_.state();
    if (!now.canSeek)
        return;
    // A client may send any offset: the sum saturates rather than wraps.
    qint64 sum = 0;
    if (__builtin_add_overflow(model_.positionUs(), offsetUs, &sum))
        sum = offsetUs > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    const qint64 target = std::max<qint64>(0, sum);
    // Past the end is the next track, as MPRIS has it.
    if (now.track.lengthUs > 0 && target > now.track.lengthUs) {
        model_.next();
        return;
    }
    if (model_.seekTo(target))
        announceSeek(target);
}

void MprisService::setPosition(const QString &trackId, qint64 positionUs)
{
    const MprisState now = model_.state();
    // A request meant for a track no longer playing, or outside this one, is dropped.
    if (!now.canSeek || now.track.id.isEmpty() || trackId != now.track.id || positionUs < 0
        || (now.track.lengthUs > 0 && positionUs > now.track.lengthUs))
        return;
    if (model_.seekTo(positionUs))
        announceSeek(positionUs);
}

}  // namespace korvel
