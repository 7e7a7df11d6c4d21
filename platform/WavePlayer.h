#pragma once

// The wave player on top of Qt Multimedia. It behaves like the Windows media
// control device: Open reads the whole file and reserves the output, Play
// returns at once, Stop keeps the position so Play resumes, and a play that
// ran to the end starts again from the beginning.

#include "platform/Platform.h"
#include "platform/RiffWave.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;

class QtWavePlayer : public QObject, public velto::WavePlayer {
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
    velto::PlayerMode Mode() const override;

    // Releases the file and the audio output; harmless when not open.
    void Close();

private:
    class ClipSource;

    qint64 heardBytes() const;
    bool reachedEnd() const;
    void settle();
    void releaseOutputLater();
    void onReleaseTimer();
    QString cannot(const QString &verb, const QString &reason) const;

    QString m_name;
    QByteArray m_file; // the whole file; the samples are a range of it
    velto::RiffWave m_wave;
    QAudioFormat m_format;
    std::unique_ptr<ClipSource> m_source; // outlives the sink that reads it
    std::unique_ptr<QAudioSink> m_sink;
    QTimer m_releaseTimer;
    QElapsedTimer m_sinceStart; // since the current clip was handed to the sink

    bool m_open = false;
    bool m_playing = false;
    qint64 m_position = 0;  // byte offset into the samples
    qint64 m_clipStart = 0; // position the current play started from
};
