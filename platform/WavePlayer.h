#pragma once

// The wave player on top of Qt Multimedia. It behaves like the Windows media
// control device: Open reads the whole file and reserves the output, Play
// returns at once, Stop keeps the position so Play resumes, and a play that
// ran to the end starts again from the beginning. Samples the output cannot
// take as they are (24-bit, surround, a rate it lacks) are converted on Open.

#include "platform/Platform.h"
#include "platform/RiffWave.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAudioSink;

namespace velto {

// The format a wave is played in. accepts tells whether the output takes a
// format; outputRate is the output's own rate. The wave's own layout comes
// first, then, in turn, a different sample format, at most two channels, and
// last another rate (the output's, then 48 or 44.1 kHz), since only that
// costs a conversion of our own. A rate of a few hertz is never kept: Qt's
// sink fails on it. Nothing when the output takes none of them.
std::optional<QAudioFormat> playbackFormat(const RiffWave &wave,
                                           const std::function<bool(const QAudioFormat &)> &accepts,
                                           int outputRate);

// Whether the samples go to an output of that format byte for byte.
bool playsAsIs(const RiffWave &wave, const QAudioFormat &format);

// The size convertSamples gives, computed without converting.
qint64 convertedSize(const RiffWave &wave, const QAudioFormat &format);

// The samples of wave, which lie in file, in the given format: each sample
// decoded to full scale, channels mixed by speaker position (the low
// frequency channel left out), the rate changed by linear interpolation.
QByteArray convertSamples(const RiffWave &wave, const QByteArray &file, const QAudioFormat &format);

// "Cannot play "name": reason." (verb in plain ASCII), with the name as the
// system shows paths.
QString CannotText(const char *verb, const QString &name, const QString &reason);

// The whole of a sound file, or velto::Error saying why not. Only a regular
// file is read, and at most 64 MB.
QByteArray ReadWaveFile(const QString &name);

// A wave file read and checked, its samples in a format the output takes.
struct PreparedWave {
    // The whole file, or the samples converted for the output; either way
    // the samples are the range [dataOffset, dataOffset + dataSize).
    QByteArray bytes;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
    QAudioFormat format;
};

// Reads the file and readies its samples for an output that takes the
// formats accepts says yes to (playbackFormat), converting them where
// needed. Throws velto::Error naming the file: one that cannot be read or
// is no playable WAVE, then, in that order, no output (outputExists false),
// no format the output takes, or a conversion too large.
PreparedWave PrepareWave(const QString &name,
                         const std::function<bool(const QAudioFormat &)> &accepts, int outputRate,
                         const std::function<bool()> &outputExists);

class QtWavePlayer : public QObject, public WavePlayer {
    Q_OBJECT
public:
    explicit QtWavePlayer(QObject *parent = nullptr);
    ~QtWavePlayer() override;

    void setFileName(const QString &name) override;
    QString fileName() const override;
    // Opening an open player closes it first, so it picks up a new file name.
    void Open() override;
    bool isOpen() const override;
    void Play() override;
    void Stop() override;
    PlayerMode Mode() const override;

    // Releases the file and the audio output; harmless when not open.
    void Close();

private:
    class ClipSource;

    qint64 heardBytes() const;
    bool reachedEnd() const;
    void settle();
    void releaseOutputLater();
    void onReleaseTimer();
    // verb is plain ASCII, like "play".
    QString cannot(const char *verb, const QString &reason) const;

    QString m_name;
    // The whole file, or the samples converted for the output; either way
    // the samples are the range [m_dataOffset, m_dataOffset + m_dataSize).
    QByteArray m_bytes;
    qint64 m_dataOffset = 0;
    qint64 m_dataSize = 0;
    QAudioFormat m_format;                // of the samples and of the output
    std::unique_ptr<ClipSource> m_source; // outlives the sink that reads it
    std::unique_ptr<QAudioSink> m_sink;
    QTimer m_releaseTimer;
    QElapsedTimer m_sinceStart; // since the current clip was handed to the sink

    bool m_open = false;
    bool m_playing = false;
    qint64 m_position = 0;  // byte offset into the samples
    qint64 m_clipStart = 0; // position the current play started from
};

} // namespace velto
