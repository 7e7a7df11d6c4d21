#pragma once

// The wave player on top of Qt Multimedia, built into the sound module.
// open() reads the whole file and makes a sink for the default output;
// samples the output cannot take as they are (24-bit, surround, a rate it
// lacks) are converted then (prepareWave in WaveFile.h). play() returns at
// once and opens the output stream, which is closed again half a second
// after the clip was heard, so an idle player costs the sound server nothing.
// stop() fades the clip out over a few ms, keeps the position and the next
// play() goes on from it; a play that ran to its end starts again from the
// beginning.

#include "sound/WavePlayer.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;

namespace velto {

class QtWavePlayer : public QObject, public WavePlayer {
    Q_OBJECT
public:
    explicit QtWavePlayer(QObject *parent = nullptr);
    ~QtWavePlayer() override;

    void setFileName(const QString &name) override;
    // Opening an open player closes it first, so it picks up a new file name.
    void open() override;
    bool isOpen() const override;
    void play() override;
    void stop() override;
    PlayerState state() const override;
    bool waitsForOutput() const override;

    // Releases the file and the audio output; harmless when not open.
    void closeDevice();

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
    bool m_waitsForOutput = false;
    QString m_noOutput; // why the last open failed, when for want of any output
    bool m_playing = false;
    qint64 m_position = 0;  // byte offset into the samples
    qint64 m_clipStart = 0; // position the current play started from
};

} // namespace velto
