/*
 * Turns each tone into an ffmpeg sine input of its own, joins the inputs with a concat filter and
 * waits for the encoder to finish.
 */
#include "tests/support/tone_clips.h"

#include <QProcess>
#include <QStringList>

namespace korvel::test {

bool makeToneClip(const QString &path, const QList<ToneStep> &steps)
{
    if (steps.isEmpty())
        return false;
    QStringList args{"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-threads", "1"};
    QString joined;
    // Two steps give inputs 0 and 1 and the labels "[0:a][1:a]", followed by
    // "concat=n=2:v=0:a=1[tones]".
    for (int i = 0; i < steps.size(); ++i) {
        args << "-f" << "lavfi" << "-i"
             << QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2")
                    .arg(steps[i].hz)
                    .arg(steps[i].seconds);
        joined += QStringLiteral("[%1:a]").arg(i);
    }
    args << "-filter_complex" << joined + QStringLiteral("concat=n=%1:v=0:a=1[tones]").arg(steps.size())
         << "-map" << "[tones]" << "-ac" << "2";
    // Any name not ending in .wav is encoded as MP3.
    if (path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        args << "-c:a" << "pcm_s16le";
    else
        args << "-c:a" << "libmp3lame" << "-b:a" << "128k";
    args << path;

    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // waitForFinished() is also false when ffmpeg could not be started.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

}  // namespace korvel::test
