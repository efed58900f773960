#pragma once
// The media search of the play list: walks drives off the UI thread and hands the matching
// paths to the UI thread in walk order, in batches, while the window stays usable.
//
// Signals arrive on the thread that owns this object (the UI thread), queued, in order.
// stop() ends a search at once: finished(true) is emitted before it returns and no other
// signal of that search arrives afterwards. Neither stop(), start() nor the destructor waits for
// the worker: one stuck reading a dead network mount or a slow disc is left to finish alone, cut
// off from this object.
#include <QObject>
#include <QStringList>
#include <memory>

namespace korvel {

class MediaSearch : public QObject {
    Q_OBJECT
public:
    explicit MediaSearch(QObject *parent = nullptr);
    ~MediaSearch() override;

    // Walks `roots` in order (folders or AudioDiscRoots, as Drives::list() gives them) for
    // entries matching any of `patterns` ("*.mp3"). A running search is stopped first. False when
    // no thread could be started for it.
    bool start(const QStringList &roots, const QStringList &patterns);
    // Patterns for the folders not yet read (the type box changed while searching).
    void setPatterns(const QStringList &patterns);
    // Returns whether a search was running.
    bool stop();
    bool isRunning() const { return running_; }

Q_SIGNALS:
    // The folder being read (ends with "/"); sent at most about every 100 ms.
    void searching(const QString &folder);
    // Full paths (folder + name), in walk order.
    void found(const QStringList &paths);
    // The walk ended by itself (false) or was stopped (true).
    void finished(bool stopped);

public:
    struct Shared;  // state one search's worker shares with this object (defined in the .cpp)

private:
    // Cuts the running search's worker off: it posts nothing more and ends at its next check.
    void release();
    void deliver(quint64 generation, const QString &folder, const QStringList &paths, bool done);

    std::shared_ptr<Shared> shared_;
    quint64 generation_ = 0;
    bool running_ = false;
};

}  // namespace korvel
