#pragma once
// The player on test doubles: what the platform answers (a drive root, the first matches per
// folder and pattern, a disc), the engines it made, and what reached the outside (launcher
// notice, end, addresses opened, screen saver held), with a settings file of its own.
#include "framework/settings/settings_store.h"
#include "platform/fake/fake_cd_audio.h"
#include "platform/fake/fake_media_player.h"
#include "platform/fake/fake_tone_control.h"
#include "player/app/orlena_app.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <functional>
#include <memory>

namespace korvel::test {

struct OrlenaHarness {
    QString cdRoot;
    QMap<QString, QString> matches;  // "folder|pattern" -> first name
    QList<qint64> disc;              // track lengths of the disc in the drive (ms)
    QHash<QString, double> media;    // paths the player opens, with their lengths
    bool urlOpens = true;

    QStringList events;
    QStringList openedUrls;
    QList<MailMessage> mails;  // handed to the mail transport, in order
    QPointer<FakeMediaPlayer> player;  // the session's player: the first one made
    QList<QPointer<FakeMediaPlayer>> players;  // every player made, in order (the capture wall makes its own)
    QPointer<FakeCdAudio> cd;
    QPointer<FakeToneControl> tone;  // the session's tone control: the first one made
    QList<QPointer<FakeToneControl>> tones;  // every tone control made, in order
    std::shared_ptr<int> screenSaverHolds = std::make_shared<int>(0);

    TempDir home;
    SettingsStore store{home.file(QStringLiteral("korvel/settings.ini"))};

    // An audio CD of `tracks` three-second tracks in the drive at /cd/.
    void insertAudioCd(int tracks = 1)
    {
        cdRoot = QStringLiteral("/cd/");
        disc = QList<qint64>(tracks, 3000);
        matches[QStringLiteral("/cd/|*01*.cda")] = QStringLiteral("Track01.cda");
    }

    // A video CD at /vcd/ with `segments` segment files avseq01.dat … the player can open.
    void insertVideoCd(int segments)
    {
        cdRoot = QStringLiteral("/vcd/");
        const QString folder = QStringLiteral("/vcd/mpegav/");
        for (int n = 1; n <= 20; ++n) {
            // The first name containing n in listing order, as a disc lists them.
            for (int s = 1; s <= segments; ++s) {
                const QString name = QStringLiteral("avseq%1.dat").arg(s, 2, 10, QLatin1Char('0'));
                if (name.contains(QString::number(n))) {
                    matches[folder + QStringLiteral("|*%1*.dat").arg(n)] = name;
                    break;
                }
            }
        }
        for (int s = 1; s <= segments; ++s)
            media[folder + QStringLiteral("avseq%1.dat").arg(s, 2, 10, QLatin1Char('0'))] = 10.0;
    }

    OrlenaServices services()
    {
        OrlenaServices s;
        s.makeMediaPlayer = [this] {
            auto p = std::make_unique<FakeMediaPlayer>();
            for (auto it = media.cbegin(); it != media.cend(); ++it)
                p->addMedia(it.key(), it.value());
            if (!player)
                player = p.get();
            players << p.get();
            return p;
        };
        s.makeCdAudio = [this] {
            auto c = std::make_unique<FakeCdAudio>();
            if (!disc.isEmpty())
                c->insertDisc(disc);
            cd = c.get();
            return c;
        };
        s.makeToneControl = [this] {
            auto t = std::make_unique<FakeToneControl>();
            if (!tone)
                tone = t.get();
            tones << t.get();
            return t;
        };
        // Called off the UI thread: they read copies taken now.
        s.findCdDrive = [root = cdRoot] { return root; };
        s.firstMatch = [m = matches](const QString &folder, const QString &pattern) {
            return m.value(folder + QLatin1Char('|') + pattern);
        };
        s.launcherNotice = [this] {
            events << QStringLiteral("notice") + (cd ? QStringLiteral(" after ") + cd->commands().join(QLatin1Char(',')) : QString());
            return true;
        };
        s.openUrl = [this](const QString &address) {
            openedUrls << address;
            return urlOpens;
        };
        s.suppressScreenSaver = [holds = screenSaverHolds]() -> std::shared_ptr<void> {
            ++*holds;
            return std::shared_ptr<void>(nullptr, [holds](void *) { --*holds; });
        };
        s.endProcess = [this] { events << QStringLiteral("end"); };
        s.sendMail = [this](const MailMessage &message) { mails << message; };
        return s;
    }
};

// Runs the event loop until `done` holds (the disc probes answer from a worker thread).
inline bool waitFor(const std::function<bool()> &done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace korvel::test
