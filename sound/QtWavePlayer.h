#pragma once

// The wave player on top of Qt Multimedia. It behaves like the Windows media
// control device: Open reads the whole file and reserves the output, Play
// returns at once, Stop keeps the position so Play resumes, and a play that
// ran to the end starts again from the beginning. Samples the output cannot
// take as they are (24-bit, surround, a rate it lacks) are converted on Open
// (prepareWave in WaveFile.h).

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
