#pragma once
// A tone control for window tests: keeps a level per line, records every call, and can be told
// which lines fail (as MIDI and line-in do on the real one). Selectors other than 0 (master),
// 1..4 and 101/102 are refused, as on the real one.
#include "framework/components/tone_control.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace korvel {

class FakeToneControl : public ToneControl {
    Q_OBJECT
public:
    using ToneControl::ToneControl;

    void setFailingLines(const QSet<int> &lines) { failingLines_ = lines; }
    const QStringList &calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The level last written to a line (0 when never written).
    int levelOf(int line) const { return levels_.value(line, 0); }

    int line() const override { return line_; }
    bool setLine(int line) override;
    int level() const override { return levels_.value(line_, 0); }
    bool setLevel(double level) override;

private:
    QHash<int, int> levels_;
    QSet<int> failingLines_;
    QStringList calls_;
    int line_ = 0;
};

}  // namespace korvel
