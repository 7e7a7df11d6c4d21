#include "sound/QtWavePlayer.h"

#include "sound/WaveFile.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Audio the output stream buffers ahead. Smaller starts sooner but risks
// gaps when the UI thread is busy, since the stream is fed from it.
constexpr int outputBufferMs = 100;

// How long the output stream stays open after a clip has been heard. A Play
// in that time continues on the same stream, so nothing still queued in the
// server is thrown away; after it the stream is closed and costs nothing.
constexpr int holdStreamMs = 500;

// A stop fades the clip out over this long: a wave cut off mid-cycle clicks.
constexpr int fadeMs = 5;

// If the server stops reporting progress, a play is taken as over this long
// after it should have ended, so a caller polling state() is never stuck.
constexpr int stalledPlayMs = 2000;

} // namespace

namespace velto {

namespace {

QAudioFormat::SampleFormat qtSampleFormat(OutputSample sample)
{
    switch (sample) {
    case OutputSample::UInt8:
        return QAudioFormat::UInt8;
    case OutputSample::Int16:
        return QAudioFormat::Int16;
    case OutputSample::Int32:
        return QAudioFormat::Int32;
    case OutputSample::Float:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

QAudioFormat qtFormat(const OutputFormat &format)
{
    QAudioFormat qt;
    qt.setSampleRate(format.sampleRate);
    qt.setChannelCount(format.channels);
    qt.setSampleFormat(qtSampleFormat(format.sample));
    return qt;
}

} // namespace

// Feeds the output stream: the samples of the current clip, then silence for
// as long as the stream runs. Without the silence the sink would report idle
// and start to wind down while the server still holds the clip's last part.
class QtWavePlayer::ClipSource : public QIODevice {
public:
    explicit ClipSource(const QAudioFormat &format)
        : m_sample(format.sampleFormat()), m_sampleBytes(format.bytesPerSample()),
          m_frameBytes(format.bytesPerFrame()),
          m_silence(format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0))
    {
        open(ReadOnly | Unbuffered);
    }

    // A new stream: it starts with the given samples.
    void restart(const char *samples, qint64 size)
    {
        m_served = 0;
        queue(samples, size);
    }

    // The next byte read starts the given samples.
    void queue(const char *samples, qint64 size)
    {
        m_samples = samples;
        m_left = size;
        m_fadeBytes = 0;
        m_clipOffset = m_served;
    }

    // From the next byte read, the clip fades to silence over at most the
    // given bytes, and ends there.
    void fadeOut(qint64 size)
    {
        m_left = std::min(m_left, size / m_frameBytes * m_frameBytes);
        m_fadeBytes = m_left;
    }

    // Stream offset, in bytes, of the first byte of the current clip.
    qint64 clipOffset() const { return m_clipOffset; }
    // Bytes handed to the sink since the stream started.
    qint64 served() const { return m_served; }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (maxSize <= 0)
            return 0;
        const qint64 n = std::min(maxSize, m_left);
        if (n > 0) {
            std::memcpy(data, m_samples, static_cast<size_t>(n));
            if (m_fadeBytes > 0)
                fade(data, n);
            m_samples += n;
            m_left -= n;
        }
        std::memset(data + n, m_silence, static_cast<size_t>(maxSize - n));
        m_served += maxSize;
        return maxSize;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Scales the n bytes just copied, which continue the fade, down a
    // straight line from full to nothing, frame by frame.
    void fade(char *data, qint64 n) const
    {
        const qint64 done = m_fadeBytes - m_left;
        const double frames = double(m_fadeBytes / m_frameBytes);
        for (qint64 at = 0; at + m_sampleBytes <= n; at += m_sampleBytes) {
            const double gain = 1.0 - double((done + at) / m_frameBytes + 1) / frames;
            scale(data + at, std::max(0.0, gain));
        }
    }

    void scale(char *sample, double gain) const
    {
        switch (m_sample) {
        case QAudioFormat::UInt8: {
            const int v = static_cast<unsigned char>(*sample) - 128;
            *sample = char(int(std::lround(v * gain)) + 128);
            break;
        }
        case QAudioFormat::Int16:
            scaleAs<qint16>(sample, gain);
            break;
        case QAudioFormat::Int32:
            scaleAs<qint32>(sample, gain);
            break;
        case QAudioFormat::Float:
            scaleAs<float>(sample, gain);
            break;
        default:
            std::memset(sample, m_silence, static_cast<size_t>(m_sampleBytes));
            break;
        }
    }

    template <typename T> static void scaleAs(char *sample, double gain)
    {
        T v;
        std::memcpy(&v, sample, sizeof v);
        v = T(double(v) * gain);
        std::memcpy(sample, &v, sizeof v);
    }

    const QAudioFormat::SampleFormat m_sample;
    const qint64 m_sampleBytes;
    const qint64 m_frameBytes;
    const char m_silence;
    const char *m_samples = nullptr;
    qint64 m_left = 0;
    qint64 m_fadeBytes = 0; // the fade's whole length while one runs
    qint64 m_served = 0;
    qint64 m_clipOffset = 0;
};

QtWavePlayer::QtWavePlayer(QObject *parent) : QObject(parent)
{
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.callOnTimeout(this, &QtWavePlayer::onReleaseTimer);
}

QtWavePlayer::~QtWavePlayer()
{
    closeDevice();
}

void QtWavePlayer::setFileName(const QString &name)
{
    m_name = name;
    m_noOutput.clear();
}

QString QtWavePlayer::cannot(const char *verb, const QString &reason) const
{
    return cannotText(verb, m_name, reason);
}

void QtWavePlayer::open()
{
    closeDevice();

    // Asked afresh at every open: an output added since the last one (a
    // headset, a USB speaker) is the default now.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // Still none: the same answer at once, without reading a file of up to
    // 64 MB again at every play.
    if (m_waitsForOutput && device.isNull() && !m_noOutput.isEmpty())
        throw Error(m_noOutput);
    m_waitsForOutput = false;
    m_noOutput.clear();
    // The output is asked about only once the file has been read and found
    // good: from then on a failure is the output's.
    bool fileIsGood = false;
    PreparedWave prepared;
    try {
        prepared = prepareWave(
            m_name, [&](const OutputFormat &f) { return device.isFormatSupported(qtFormat(f)); },
            device.preferredFormat().sampleRate(),
            [&] {
                fileIsGood = true;
                return !device.isNull();
            });
    } catch (const Error &error) {
        m_waitsForOutput = fileIsGood;
        if (fileIsGood && device.isNull())
            m_noOutput = error.message();
        throw;
    }
    m_bytes = std::move(prepared.bytes);
    m_dataOffset = prepared.dataOffset;
    m_dataSize = prepared.dataSize;
    m_format = qtFormat(prepared.format);
    m_source = std::make_unique<ClipSource>(m_format);
    m_sink = std::make_unique<QAudioSink>(device, m_format);
    m_position = 0;
    m_clipStart = 0;
    m_playing = false;
    m_open = true;
}

void QtWavePlayer::closeDevice()
{
    m_releaseTimer.stop();
    // Stopped first: destroying a running sink lets it run a feed it had
    // queued for itself on a stream it has already closed.
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_source.reset();
    m_bytes.clear();
    m_dataOffset = 0;
    m_dataSize = 0;
    m_open = false;
    m_playing = false;
    m_position = 0;
    m_clipStart = 0;
}

bool QtWavePlayer::isOpen() const
{
    return m_open;
}

bool QtWavePlayer::waitsForOutput() const
{
    return m_waitsForOutput;
}

// Bytes of the current clip that have been heard. The sink's processed time
// subtracts the output latency but, until the server reports progress, it
// simply runs with the clock; so it is capped by what the server has taken
// from the stream buffer, which holds a start that is slow to get going.
qint64 QtWavePlayer::heardBytes() const
{
    const qint64 frameBytes = m_format.bytesPerFrame();
    const qint64 processed =
        m_sink->processedUSecs() * m_format.sampleRate() / 1000000 * frameBytes;
    const qint64 queued = std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree());
    const qint64 taken = m_source->served() - queued;
    const qint64 heard = std::min(processed, taken) - m_source->clipOffset();
    return std::clamp<qint64>(heard / frameBytes * frameBytes, 0, m_dataSize - m_clipStart);
}

bool QtWavePlayer::reachedEnd() const
{
    if (m_sink->state() == QAudio::StoppedState) // the stream failed
        return true;
    if (heardBytes() >= m_dataSize - m_clipStart)
        return true;
    // Clips are capped far below 2 GB, the most Qt's byte count takes.
    const qint64 clipMs = m_format.durationForBytes(qint32(m_dataSize - m_clipStart)) / 1000;
    return m_sinceStart.elapsed() > clipMs + stalledPlayMs;
}

// Notices a play that has run to its end.
void QtWavePlayer::settle()
{
    if (m_playing && reachedEnd()) {
        m_playing = false;
        m_position = m_dataSize;
    }
}

void QtWavePlayer::play()
{
    if (!m_open)
        throw Error(cannot("play", notOpenReason()));
    settle();
    if (m_playing)
        return;
    if (m_position >= m_dataSize)
        m_position = 0;

    const char *samples = m_bytes.constData() + m_dataOffset + m_position;
    const qint64 size = m_dataSize - m_position;
    const QAudio::State state = m_sink->state();
    if (state == QAudio::ActiveState || state == QAudio::IdleState) {
        m_source->queue(samples, size);
    } else {
        m_source->restart(samples, size);
        // Set before every start: the sink keeps the size the server granted
        // last time, a little smaller than asked, so it would shrink with each
        // stream until too small to feed in whole periods, and then stall.
        m_sink->setBufferSize(m_format.bytesForDuration(qint64(outputBufferMs) * 1000));
        m_sink->start(m_source.get());
        if (m_sink->state() == QAudio::StoppedState) {
            qWarning("Cannot play \"%s\": the audio output failed to start (error %d)",
                     qUtf8Printable(m_name), int(m_sink->error()));
            // The output has gone (unplugged, the server restarted): the
            // next open looks for the one that serves now.
            closeDevice();
            m_waitsForOutput = true;
            return;
        }
    }
    m_clipStart = m_position;
    m_playing = true;
    m_sinceStart.start();
    releaseOutputLater();
}

void QtWavePlayer::stop()
{
    if (!m_open)
        throw Error(cannot("stop", notOpenReason()));
    settle();
    if (!m_playing)
        return; // a stream still open closes on its own
    m_position = m_clipStart + heardBytes();
    m_playing = false;
    // Closing the stream would drop what the server holds at once, the wave
    // cut mid-cycle: a click. Faded out from the next bytes the stream
    // takes, the clip falls silent once the stream's buffer (outputBufferMs)
    // has played, and the stream closes as after a clip that ended.
    m_source->fadeOut(m_format.bytesForDuration(qint64(fadeMs) * 1000));
    m_releaseTimer.start(outputBufferMs + holdStreamMs);
}

PlayerState QtWavePlayer::state() const
{
    if (!m_open)
        return PlayerState::Closed;
    if (m_playing && !reachedEnd())
        return PlayerState::Playing;
    return PlayerState::Stopped;
}

// Arms the one timer that closes the stream once the clip is over, rather
// than polling the sink.
void QtWavePlayer::releaseOutputLater()
{
    const qint64 left = m_dataSize - m_clipStart - heardBytes();
    m_releaseTimer.start(int(m_format.durationForBytes(qint32(left)) / 1000) + holdStreamMs);
}

void QtWavePlayer::onReleaseTimer()
{
    settle();
    if (m_playing)
        releaseOutputLater();
    else
        m_sink->stop();
}

} // namespace velto
