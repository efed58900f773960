// A long run of a whole program: starts it with a play list and lets it play round and round,
// sampling every few seconds what it holds (resident memory, open file descriptors, threads)
// and which entry plays (the MPRIS Metadata of the session bus), then prints a summary.
// Usage (needs DISPLAY with no window manager and DBUS_SESSION_BUS_ADDRESS):
//   bench_longrun --seconds S --every E --csv FILE --entries LIST [--log FILE] [--changes FILE]
//                 -- program [args...]
//       runs `program args... <the entries of LIST, one path a line>` for S seconds, writes a
//       sample every E seconds to FILE as CSV (time_s, rss_kib, fds, threads, entry), and asks the
//       program to quit over MPRIS at the end. The program's output goes to the log file; with
//       --changes FILE each change of entry seen goes there (time_s, entry).
// Exits 0 when the run completed and the program ended by itself when asked; the figures are
// judged by whoever reads them (targets are printed next to them).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "entry_track.h"
#include "process_figures.h"

#include <X11/Xlib.h>

namespace {

using longrun::EntryTrack;
using longrun::ProcessFigures;

constexpr int kEntryPollMs = 100;
constexpr int kQuitWaitMs = 15000;
// The panel is the one window of the program with a caption; the video window is the largest
// of the others (its caption is empty, which Qt shows as the program's name).
const char *const kPanelTitle = "Korvel Velmo";
constexpr int kVideoWindowMinSide = 200;
constexpr double kMiB = 1024.0;
// What the run is judged against.
constexpr double kRssGrowthTargetMiB = 5.0;
constexpr double kStallSeconds = 10.0;

struct Options {
    int seconds = 600;
    int every = 5;
    QString csv;
    QString entries;
    QString log;
    QString changes;
    QStringList command;
};

bool parse(const QStringList &args, Options &o)
{
    int i = 1;
    for (; i < args.size() && args.at(i) != QLatin1String("--"); i += 2) {
        if (i + 1 >= args.size())
            return false;
        const QString &key = args.at(i);
        const QString &value = args.at(i + 1);
        if (key == QLatin1String("--seconds"))
            o.seconds = value.toInt();
        else if (key == QLatin1String("--every"))
            o.every = value.toInt();
        else if (key == QLatin1String("--csv"))
            o.csv = value;
        else if (key == QLatin1String("--entries"))
            o.entries = value;
        else if (key == QLatin1String("--log"))
            o.log = value;
        else if (key == QLatin1String("--changes"))
            o.changes = value;
        else
            return false;
    }
    o.command = args.mid(i + 1);
    return o.seconds > 0 && o.every > 0 && !o.csv.isEmpty() && !o.entries.isEmpty() && !o.command.isEmpty();
}

QStringList readEntries(const QString &path)
{
    QFile file(path);
    QStringList entries;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            entries << line;
    }
    return entries;
}

struct Sample {
    double t = 0;
    ProcessFigures figures;
    int entry = -1;
    int played = 0;
    bool videoMapped = false;
};

// The X server is asked about windows that may go at any moment; a window gone meanwhile is
// simply not counted.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

class LongRun : public QObject {
public:
    LongRun(Options options, QStringList entries)
        : options_(std::move(options)), entries_(std::move(entries)), track_(static_cast<int>(entries_.size()))
    {
        for (int i = 0; i < entries_.size(); ++i)
            index_.insert(QFileInfo(entries_.at(i)).absoluteFilePath(), i);
        sampleTimer_.setInterval(options_.every * 1000);
        connect(&sampleTimer_, &QTimer::timeout, this, &LongRun::sample);
        pollTimer_.setInterval(kEntryPollMs);
        connect(&pollTimer_, &QTimer::timeout, this, &LongRun::pollEntry);
    }

    ~LongRun() override
    {
        if (dpy_)
            XCloseDisplay(dpy_);
    }

    bool start()
    {
        XSetErrorHandler(ignoreXError);
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_)
            std::fprintf(stderr, "no X display: the video window is not checked\n");
        if (!bus_.isConnected())
            std::fprintf(stderr, "no session bus: the playing entry is not read\n");
        if (!options_.log.isEmpty()) {
            process_.setStandardOutputFile(options_.log);
            process_.setStandardErrorFile(options_.log, QIODevice::Append);
        }
        process_.setProgram(options_.command.first());
        process_.setArguments(options_.command.mid(1) + entries_);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            std::fprintf(stderr, "could not start %s\n", qPrintable(process_.program()));
            return false;
        }
        pid_ = static_cast<pid_t>(process_.processId());
        clock_.start();
        connect(&process_, &QProcess::finished, this, [this] {
            if (!quitting_) {
                std::printf("the program ended by itself after %.1f s (exit status %d)\n", now(),
                            process_.exitCode());
                diedEarly_ = true;
                QCoreApplication::exit(1);
            }
        });
        sampleTimer_.start();
        pollTimer_.start();
        QTimer::singleShot(options_.seconds * 1000 + 100, this, &LongRun::end);
        return true;
    }

    int exitCode() const { return diedEarly_ || !endedWhenAsked_ ? 1 : 0; }

    void report();

private:
    double now() const { return clock_.elapsed() / 1000.0; }

    void sample()
    {
        Sample s;
        s.t = std::round(now());
        s.figures = longrun::readProcessFigures(pid_);
        s.entry = track_.current();
        s.played = track_.played();
        if (dpy_) {
            const auto windows = longrun::viewableWindows(dpy_, pid_);
            s.videoMapped = std::any_of(windows.begin(), windows.end(), [](const longrun::TopLevelWindow &w) {
                return w.title != kPanelTitle && std::min(w.width, w.height) >= kVideoWindowMinSide;
            });
            for (const auto &w : windows)
                if (w.title != kPanelTitle && std::min(w.width, w.height) >= kVideoWindowMinSide)
                    videoSize_ = QStringLiteral("%1x%2").arg(w.width).arg(w.height);
            panelMapped_ += std::any_of(windows.begin(), windows.end(),
                                        [](const longrun::TopLevelWindow &w) { return w.title == kPanelTitle; });
        }
        samples_.push_back(s);
    }

    void pollEntry()
    {
        if (!bus_.isConnected() || pending_)
            return;
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.mpris.MediaPlayer2.orlena"), QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("Metadata");
        pending_ = true;
        auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get, 2000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            pending_ = false;
            QDBusPendingReply<QDBusVariant> reply = *w;
            if (reply.isError())
                return;
            const QVariantMap metadata = qdbus_cast<QVariantMap>(reply.value().variant());
            const QString url = metadata.value(QStringLiteral("xesam:url")).toString();
            const QString path = QFileInfo(QUrl(url).toLocalFile()).absoluteFilePath();
            track_.observe(url.isEmpty() ? -1 : index_.value(path, -1), now());
        });
    }

    void end()
    {
        sample();
        track_.finish(now());
        sampleTimer_.stop();
        pollTimer_.stop();
        quitting_ = true;
        // Asked as a desktop applet would; a program that does not end is made to.
        bus_.call(QDBusMessage::createMethodCall(QStringLiteral("org.mpris.MediaPlayer2.orlena"),
                                                 QStringLiteral("/org/mpris/MediaPlayer2"),
                                                 QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit")),
                  QDBus::Block, 2000);
        endedWhenAsked_ = process_.waitForFinished(kQuitWaitMs);
        if (!endedWhenAsked_) {
            process_.terminate();
            if (!process_.waitForFinished(5000))
                process_.kill();
            process_.waitForFinished(5000);
        }
        QCoreApplication::exit(0);
    }

    bool writeCsv() const;

    Options options_;
    QStringList entries_;
    QHash<QString, int> index_;
    EntryTrack track_;
    QProcess process_;
    pid_t pid_ = 0;
    QElapsedTimer clock_;
    QTimer sampleTimer_;
    QTimer pollTimer_;
    QDBusConnection bus_ = QDBusConnection::sessionBus();
    Display *dpy_ = nullptr;
    bool pending_ = false;
    bool quitting_ = false;
    bool diedEarly_ = false;
    bool endedWhenAsked_ = false;
    int panelMapped_ = 0;
    QString videoSize_;
    std::vector<Sample> samples_;
};

bool LongRun::writeCsv() const
{
    QFile file(options_.csv);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "time_s,rss_kib,fds,threads,entry\n";
    for (const Sample &s : samples_)
        out << s.t << ',' << s.figures.rssKib << ',' << s.figures.fds << ',' << s.figures.threads << ','
            << s.entry << '\n';
    if (options_.changes.isEmpty())
        return true;
    QFile changes(options_.changes);
    if (!changes.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream list(&changes);
    list << "time_s,entry\n";
    for (const auto &[t, entry] : track_.changes())
        list << QString::number(t, 'f', 2) << ',' << entry << '\n';
    return true;
}

// Least-squares slope of y over t, per minute.
double slopePerMinute(const std::vector<Sample> &samples, size_t from, long ProcessFigures::*field)
{
    const size_t n = samples.size() - from;
    if (n < 2)
        return 0;
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (size_t i = from; i < samples.size(); ++i) {
        const double t = samples[i].t / 60.0;
        const double y = static_cast<double>(samples[i].figures.*field);
        st += t;
        sy += y;
        stt += t * t;
        sty += t * y;
    }
    const double d = static_cast<double>(n) * stt - st * st;
    return d == 0 ? 0 : (static_cast<double>(n) * sty - st * sy) / d;
}

// A count grows when, after the first pass, it goes above everything it reached before.
void printCount(const char *name, const std::vector<Sample> &samples, size_t afterPass, int ProcessFigures::*field)
{
    auto value = [&](size_t i) { return samples[i].figures.*field; };
    int before = value(0), after = value(afterPass), most = value(0);
    for (size_t i = 0; i < samples.size(); ++i) {
        int &top = i < afterPass ? before : after;
        top = std::max(top, value(i));
        most = std::max(most, value(i));
    }
    std::printf("%-8s first %d, after the first pass %d, last %d, max %d: %s\n", name, value(0), value(afterPass),
                value(samples.size() - 1), most, afterPass > 0 && after > before ? "GROWS" : "no growth");
}

void LongRun::report()
{
    if (samples_.empty()) {
        std::printf("no samples\n");
        return;
    }
    if (!writeCsv())
        std::fprintf(stderr, "could not write %s\n", qPrintable(options_.csv));
    const int n = static_cast<int>(entries_.size());
    std::printf("\n%8s %9s %5s %8s %6s %7s\n", "time", "rss MiB", "fds", "threads", "entry", "played");
    for (const Sample &s : samples_) {
        const bool minute = static_cast<long>(s.t) % 60 == 0;
        if (minute || &s == &samples_.front() || &s == &samples_.back())
            std::printf("%7.0fs %9.1f %5d %8d %6d %7d\n", s.t, s.figures.rssKib / kMiB, s.figures.fds,
                        s.figures.threads, s.entry, s.played);
    }

    const int played = track_.played() + track_.passedOver();
    std::printf("\nentries played %d (%d seen playing; %d of the %d entries seen at least once), full passes %d "
                "(%.2f lists' worth)\n",
                played, track_.played(), track_.distinctSeen(), n, track_.passes(), n > 0 ? double(played) / n : 0.0);
    if (track_.passedOver() > 0) {
        // With the dummy audio output an MP3 takes its last buffered second at once, so a short
        // one can start and end between two looks.
        std::printf("entries passed between two looks (counted as played): %d (", track_.passedOver());
        const auto &over = track_.passedOverEntries();
        for (size_t i = 0; i < over.size() && i < 20; ++i)
            std::printf("%s%d", i ? " " : "", over[i]);
        std::printf("%s)\n", over.size() > 20 ? " ..." : "");
    }
    std::printf("longest on one entry: %.1f s (entry %d, from %.0f s)%s\n", track_.longestStay(),
                track_.longestStayEntry(), track_.longestStayStart(),
                track_.longestStay() > kStallSeconds ? ": THE LIST STOPPED ADVANCING THERE" : "");
    const auto video = std::count_if(samples_.begin(), samples_.end(), [](const Sample &s) { return s.videoMapped; });
    std::printf("video window mapped in %ld of %zu samples%s%s; panel in %d\n", static_cast<long>(video),
                samples_.size(), videoSize_.isEmpty() ? "" : " at ", qPrintable(videoSize_), panelMapped_);

    // Growth is judged from the first sample after the list first came round (everything the
    // program loads once is loaded by then); with no pass completed, from the middle of the run.
    size_t afterPass = samples_.size() / 2;
    if (track_.firstPassEnd() >= 0) {
        afterPass = samples_.size() - 1;
        for (size_t i = 0; i < samples_.size(); ++i)
            if (samples_[i].t >= track_.firstPassEnd()) {
                afterPass = i;
                break;
            }
        std::printf("first pass completed at %.1f s\n", track_.firstPassEnd());
    } else {
        std::printf("NO FULL PASS: growth measured from the middle of the run instead\n");
    }
    const Sample &from = samples_[afterPass];
    const Sample &last = samples_.back();
    long peak = 0;
    for (const Sample &s : samples_)
        peak = std::max(peak, s.figures.rssKib);
    const double growth = (last.figures.rssKib - from.figures.rssKib) / kMiB;
    std::printf("RSS      first %.1f MiB, at %.0f s %.1f MiB, at the end (%.0f s) %.1f MiB, max %.1f MiB\n",
                samples_.front().figures.rssKib / kMiB, from.t, from.figures.rssKib / kMiB, last.t,
                last.figures.rssKib / kMiB, peak / kMiB);
    std::printf("RSS growth after the first pass: %+.2f MiB (target <= %.0f MiB): %s; trend %+.0f KiB/min\n", growth,
                kRssGrowthTargetMiB, growth <= kRssGrowthTargetMiB ? "ok" : "OVER",
                slopePerMinute(samples_, afterPass, &ProcessFigures::rssKib));
    printCount("fds", samples_, afterPass, &ProcessFigures::fds);
    printCount("threads", samples_, afterPass, &ProcessFigures::threads);
    std::printf("the program %s when asked to quit (exit status %d)\n",
                endedWhenAsked_ ? "ended" : "DID NOT END", process_.exitCode());
    std::printf("curve: %s\n", qPrintable(options_.csv));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(QCoreApplication::arguments(), options)) {
        std::fprintf(stderr,
                     "usage: bench_longrun --seconds S --every E --csv FILE --entries LIST [--log FILE] "
                     "[--changes FILE] -- program [args...]\n");
        return 2;
    }
    const QStringList entries = readEntries(options.entries);
    if (entries.isEmpty()) {
        std::fprintf(stderr, "no entries in %s\n", qPrintable(options.entries));
        return 2;
    }
    auto run = std::make_unique<LongRun>(options, entries);
    if (!run->start())
        return 1;
    QCoreApplication::exec();
    run->report();
    return run->exitCode();
}
