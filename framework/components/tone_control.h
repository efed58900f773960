#pragma once
// The tone control: a line selector and that line's level (larger is louder).
#include <QObject>

namespace korvel {

class ToneControl : public QObject {
    Q_OBJECT
public:
    enum Line { WaveAudio = 1, Midi = 2, CdAudioLine = 3, LineIn = 4, Bass = 101, Treble = 102 };

    using QObject::QObject;
    ~ToneControl() override = default;

    virtual int line() const = 0;              // 0x68030000
    virtual bool setLine(int line) = 0;
    virtual int level() const = 0;             // 0x68030003, read back as an integer
    virtual bool setLevel(double level) = 0;
};

}  // namespace korvel
