#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QtDebug>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A sound file larger than this is refused rather than read into memory; it
// holds minutes of sound, far more than any cue or alarm needs.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

// The most a conversion for the output may take: mono 8-bit sound at a low
// rate grows many times over. It also keeps sizes within Qt's int durations.
constexpr qint64 MaxConvertedBytes = 128 * 1024 * 1024;

// Audio the output stream buffers ahead. Smaller starts sooner but risks
// gaps when the UI thread is busy, since the stream is fed from it.
constexpr int OutputBufferMs = 100;

// How long the output stream stays open after a clip has been heard. A Play
// in that time continues on the same stream, so nothing still queued in the
// server is thrown away; after it the stream is closed and costs nothing.
constexpr int HoldStreamMs = 500;

// If the server stops reporting progress, a play is taken as over this long
// after it should have ended, so a caller polling Mode is never stuck.
constexpr int StalledPlayMs = 2000;

} // namespace

namespace velto {

namespace {

// Qt's sink feeds the output in periods of 20 ms; at a few hertz a period
// holds less than a frame and it divides by zero. Slower sound is brought to
// another rate here.
constexpr int MinOutputRate = 1000;

// The Qt sample format with the wave's own layout in memory, if there is one.
std::optional<QAudioFormat::SampleFormat> nativeFormat(const RiffWave &wave)
{
    const int bits = wave.bitsPerSample;
    if (wave.coding == SampleCoding::Unsigned && bits == 8)
        return QAudioFormat::UInt8;
    // Qt's samples are in the machine's byte order, the file's are little-endian.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return std::nullopt;
    if (wave.coding == SampleCoding::Signed && bits == 16)
        return QAudioFormat::Int16;
    if (wave.coding == SampleCoding::Signed && bits == 32)
        return QAudioFormat::Int32;
    if (wave.coding == SampleCoding::Float && bits == 32)
        return QAudioFormat::Float;
    return std::nullopt;
}

// G.711 expansions to 16-bit linear samples.
int fromALaw(unsigned char a)
{
    a ^= 0x55;
    const int exponent = (a >> 4) & 7;
    const int mantissa = a & 0x0F;
    const int magnitude =
        exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
    return (a & 0x80) ? magnitude : -magnitude;
}

int fromMuLaw(unsigned char u)
{
    u = static_cast<unsigned char>(~u);
    const int exponent = (u >> 4) & 7;
    const int mantissa = u & 0x0F;
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return (u & 0x80) ? -magnitude : magnitude;
}

// One sample of the file at full scale, -1 .. 1.
float decode(const unsigned char *p, SampleCoding coding, int bits)
{
    switch (coding) {
    case SampleCoding::Unsigned:
        return float(int(p[0]) - 128) / 128.0f;
    case SampleCoding::Signed:
        if (bits == 16)
            return float(qFromLittleEndian<qint16>(p)) / 32768.0f;
        if (bits == 24) // moved to the top of 32 bits, where the sign is
            return float(qint32(quint32(p[0]) << 8 | quint32(p[1]) << 16 | quint32(p[2]) << 24)) /
                   2147483648.0f;
        return float(qFromLittleEndian<qint32>(p)) / 2147483648.0f;
    case SampleCoding::Float: {
        const double v = bits == 32 ? double(std::bit_cast<float>(qFromLittleEndian<quint32>(p)))
                                    : std::bit_cast<double>(qFromLittleEndian<quint64>(p));
        // A damaged file may hold anything; keep it within full scale.
        return std::isnan(v) ? 0.0f : float(std::clamp(v, -1.0, 1.0));
    }
    case SampleCoding::ALaw:
        return float(fromALaw(p[0])) / 32768.0f;
    case SampleCoding::MuLaw:
        return float(fromMuLaw(p[0])) / 32768.0f;
    }
    return 0.0f;
}

void encode(float v, QAudioFormat::SampleFormat format, char *out)
{
    switch (format) {
    case QAudioFormat::UInt8:
        *out = char(std::clamp(std::lrint(v * 128.0f), -128L, 127L) + 128);
        return;
    case QAudioFormat::Int16: {
        const auto s = qint16(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L));
        std::memcpy(out, &s, sizeof s);
        return;
    }
    case QAudioFormat::Int32: {
        const auto s =
            qint32(std::clamp(std::llrint(double(v) * 2147483648.0), -2147483648LL, 2147483647LL));
        std::memcpy(out, &s, sizeof s);
        return;
    }
    case QAudioFormat::Float:
        std::memcpy(out, &v, sizeof v);
        return;
    case QAudioFormat::Unknown:
    case QAudioFormat::NSampleFormats:
        break;
    }
}

// Left and right share of a speaker, by its bit number in the channel mask.
std::array<float, 2> sidesOf(int speaker)
{
    constexpr float Centre = 0.7071f; // equal power on both sides
    switch (speaker) {
    case 0:  // front left
    case 4:  // back left
    case 6:  // front left of centre
    case 9:  // side left
    case 12: // top front left
    case 15: // top back left
        return {1.0f, 0.0f};
    case 1: // and their right-hand twins
    case 5:
    case 7:
    case 10:
    case 14:
    case 17:
        return {0.0f, 1.0f};
    case 3: // low frequency effects: a rumble that small speakers cannot give
        return {0.0f, 0.0f};
    default: // the centres, and channels the mask does not place
        return {Centre, Centre};
    }
}

// weights[o * in + i] is the share of input channel i in output channel o.
std::vector<float> mixWeights(const RiffWave &wave, int out)
{
    const int in = wave.channels;
    std::vector<float> weights(size_t(out) * size_t(in), 0.0f);
    if (in == out || out > 2) {
        for (int c = 0; c < std::min(in, out); ++c)
            weights[size_t(c) * size_t(in) + size_t(c)] = 1.0f;
        return weights;
    }
    if (in == 1) {
        std::fill(weights.begin(), weights.end(), 1.0f);
        return weights;
    }
    // Without a mask the channels are in the mask's order from front left.
    quint32 mask = wave.channelMask;
    for (int i = 0; i < in; ++i) {
        int speaker = i;
        if (wave.channelMask != 0) {
            speaker = mask != 0 ? std::countr_zero(mask) : -1;
            mask &= mask - 1;
        }
        const std::array<float, 2> sides = sidesOf(speaker);
        for (int o = 0; o < out; ++o)
            weights[size_t(o) * size_t(in) + size_t(i)] =
                out == 2 ? sides[size_t(o)] : sides[0] + sides[1];
    }
    // Scaled so a channel at full scale everywhere gives full scale, no more.
    for (int o = 0; o < out; ++o) {
        const auto row = weights.begin() + o * in;
        float sum = 0.0f;
        for (int i = 0; i < in; ++i)
            sum += row[i];
        for (int i = 0; i < in; ++i)
            row[i] = sum > 0.0f ? row[i] / sum : 1.0f / float(in);
    }
    return weights;
}

qint64 convertedFrames(const RiffWave &wave, const QAudioFormat &format)
{
    const qint64 frames = wave.dataSize / wave.bytesPerFrame();
    const qint64 from = wave.sampleRate;
    const qint64 to = format.sampleRate();
    return (frames * to + from - 1) / from;
}

} // namespace

std::optional<QAudioFormat> playbackFormat(const RiffWave &wave,
                                           const std::function<bool(const QAudioFormat &)> &accepts,
                                           int outputRate)
{
    QList<QAudioFormat::SampleFormat> sampleFormats;
    if (const auto native = nativeFormat(wave))
        sampleFormats << *native;
    for (auto f :
         {QAudioFormat::Int16, QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::UInt8})
        if (!sampleFormats.contains(f))
            sampleFormats << f;
    // More than two channels are always mixed down: what the server would
    // make of them depends on a channel layout Qt does not pass on.
    QList<int> channelCounts;
    if (wave.channels <= 2)
        channelCounts << wave.channels;
    for (int c : {2, 1})
        if (!channelCounts.contains(c))
            channelCounts << c;
    QList<int> rates;
    for (int r : {wave.sampleRate, outputRate, 48000, 44100})
        if (r >= MinOutputRate && !rates.contains(r))
            rates << r;

    for (int rate : std::as_const(rates)) {
        for (int channels : std::as_const(channelCounts)) {
            for (QAudioFormat::SampleFormat sampleFormat : std::as_const(sampleFormats)) {
                QAudioFormat format;
                format.setSampleRate(rate);
                format.setChannelCount(channels);
                format.setSampleFormat(sampleFormat);
                if (accepts(format))
                    return format;
            }
        }
    }
    return std::nullopt;
}

bool playsAsIs(const RiffWave &wave, const QAudioFormat &format)
{
    return nativeFormat(wave) == format.sampleFormat() && wave.channels == format.channelCount() &&
           wave.sampleRate == format.sampleRate();
}

qint64 convertedSize(const RiffWave &wave, const QAudioFormat &format)
{
    return convertedFrames(wave, format) * format.bytesPerFrame();
}

QByteArray convertSamples(const RiffWave &wave, const QByteArray &file, const QAudioFormat &format)
{
    const int in = wave.channels;
    const int out = format.channelCount();
    const int sampleBytes = wave.bitsPerSample / 8;
    const qint64 inFrames = wave.dataSize / wave.bytesPerFrame();
    const qint64 outFrames = convertedFrames(wave, format);
    const qint64 from = wave.sampleRate;
    const qint64 to = format.sampleRate();
    const std::vector<float> weights = mixWeights(wave, out);
    const auto *samples =
        reinterpret_cast<const unsigned char *>(file.constData()) + wave.dataOffset;

    // Frame n of the file, decoded and mixed to the output's channels.
    auto mixed = [&](qint64 n, float *mix) {
        const unsigned char *frame = samples + n * wave.bytesPerFrame();
        std::fill(mix, mix + out, 0.0f);
        for (int i = 0; i < in; ++i) {
            const float v = decode(frame + i * sampleBytes, wave.coding, wave.bitsPerSample);
            for (int o = 0; o < out; ++o)
                mix[o] += weights[size_t(o) * size_t(in) + size_t(i)] * v;
        }
    };

    QByteArray result(outFrames * format.bytesPerFrame(), Qt::Uninitialized);
    char *dst = result.data();
    std::vector<float> here(static_cast<size_t>(out)), next(static_cast<size_t>(out));
    qint64 loaded = -1; // the file frame in here; next holds the one after it
    for (qint64 j = 0; j < outFrames; ++j) {
        // Output frame j falls at file frame j * from / to.
        const qint64 at = j * from;
        const qint64 n = at / to;
        const float t = float(at % to) / float(to);
        if (n != loaded) {
            if (loaded >= 0 && n == loaded + 1)
                here.swap(next);
            else
                mixed(n, here.data());
            mixed(std::min(n + 1, inFrames - 1), next.data());
            loaded = n;
        }
        for (int o = 0; o < out; ++o) {
            encode(here[size_t(o)] + (next[size_t(o)] - here[size_t(o)]) * t, format.sampleFormat(),
                   dst);
            dst += format.bytesPerSample();
        }
    }
    return result;
}

// Feeds the output stream: the samples of the current clip, then silence for
// as long as the stream runs. Without the silence the sink would report idle
// and start to wind down while the server still holds the clip's last part.
class QtWavePlayer::ClipSource : public QIODevice {
public:
    explicit ClipSource(char silence) : m_silence(silence) { open(ReadOnly | Unbuffered); }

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
        m_clipOffset = m_served;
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
            m_samples += n;
            m_left -= n;
        }
        std::memset(data + n, m_silence, static_cast<size_t>(maxSize - n));
        m_served += maxSize;
        return maxSize;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const char m_silence;
    const char *m_samples = nullptr;
    qint64 m_left = 0;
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
    Close();
}

void QtWavePlayer::setFileName(const QString &name)
{
    m_name = name;
}

QString QtWavePlayer::fileName() const
{
    return m_name;
}

QString CannotText(const char *verb, const QString &name, const QString &reason)
{
    return QStringLiteral("Cannot %1 \"%2\": %3.")
        .arg(QLatin1StringView(verb), QDir::toNativeSeparators(name), reason);
}

QString QtWavePlayer::cannot(const char *verb, const QString &reason) const
{
    return CannotText(verb, m_name, reason);
}

namespace {

QString channelsText(int channels)
{
    if (channels == 1)
        return QStringLiteral("mono");
    if (channels == 2)
        return QStringLiteral("stereo");
    return QStringLiteral("%1-channel").arg(channels);
}

// What a name that is not a regular file stands for, completing "it is ...".
QString notAFile(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("a folder, not a file");
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode))
            return QStringLiteral("a named pipe, not a file");
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return QStringLiteral("a device, not a file");
        if (S_ISSOCK(st.st_mode))
            return QStringLiteral("a socket, not a file");
    }
#endif
    return QStringLiteral("not a regular file");
}

} // namespace

// Reads the whole file, or throws saying why not. Only a regular file is
// read, so a named pipe or a device such as /dev/zero can neither block the
// start nor fill the memory; a link is followed, for reading only.
QByteArray ReadWaveFile(const QString &name)
{
    auto cannot = [&name](const char *verb, const QString &reason) {
        return CannotText(verb, name, reason);
    };
    const QFileInfo info(name);
    if (name.isEmpty())
        throw Error(cannot("play", QStringLiteral("the file does not exist")));
    const QString target = QDir::toNativeSeparators(info.symLinkTarget());
    auto itIs = [&](const QString &what) {
        return info.isSymLink()
                   ? QStringLiteral("it is a link to \"%1\", which is %2").arg(target, what)
                   : QStringLiteral("it is %1").arg(what);
    };
    if (!info.exists()) {
        if (info.isSymLink())
            throw Error(
                cannot("play",
                       QStringLiteral("it is a link to \"%1\", which does not exist").arg(target)));
        throw Error(cannot("play", QStringLiteral("the file does not exist")));
    }
    if (!info.isFile())
        throw Error(cannot("play", itIs(notAFile(info.absoluteFilePath()))));
    const QString tooLarge =
        QStringLiteral("the file is too large (more than %1 MB)").arg(MaxFileBytes / (1024 * 1024));
    if (info.size() > MaxFileBytes)
        throw Error(cannot("play", tooLarge));

    QFile file;
#ifdef Q_OS_UNIX
    // Whatever was checked above may have been replaced since: opening does
    // not wait for a pipe's writer, and the type is checked again on what
    // was opened. Reading a regular file ignores the non-blocking flag.
    const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw Error(cannot("play", QStringLiteral("the file cannot be read (") +
                                       QString::fromLocal8Bit(std::strerror(errno)) + u')'));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error(cannot("play", itIs(QStringLiteral("not a regular file"))));
    }
    const qint64 sizeHint = st.st_size;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(cannot("play", QStringLiteral("the file cannot be read (") +
                                       file.errorString() + u')'));
    }
#else
    file.setFileName(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Error(cannot("play", QStringLiteral("the file cannot be read (") +
                                       file.errorString() + u')'));
    const qint64 sizeHint = file.size();
#endif
    if (sizeHint > MaxFileBytes)
        throw Error(cannot("play", tooLarge));

    // The size reported is only a hint: the file may be growing, or be one
    // of those that report 0. Reading goes on to the end or one byte past
    // the limit, whichever comes first.
    QByteArray bytes(std::clamp<qint64>(sizeHint, 0, MaxFileBytes) + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > MaxFileBytes)
                throw Error(cannot("play", tooLarge));
            bytes.resize(std::min(std::max<qint64>(got * 2, 64 * 1024), MaxFileBytes + 1));
        }
        const qint64 n = file.read(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            throw Error(cannot("play", QStringLiteral("the file cannot be read (") +
                                           file.errorString() + u')'));
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

PreparedWave PrepareWave(const QString &name,
                         const std::function<bool(const QAudioFormat &)> &accepts, int outputRate,
                         const std::function<bool()> &outputExists)
{
    auto cannot = [&name](const char *verb, const QString &reason) {
        return CannotText(verb, name, reason);
    };
    // The file is checked before the output, so a bad file is reported as
    // such even on a machine without sound.
    PreparedWave prepared;
    prepared.bytes = ReadWaveFile(name);
    QString reason;
    const std::optional<RiffWave> wave = parseRiffWave(prepared.bytes, &reason);
    if (!wave)
        throw Error(cannot("play", reason));

    if (!outputExists())
        throw Error(cannot("play", QStringLiteral("there is no audio output device")));
    const std::optional<QAudioFormat> format = playbackFormat(*wave, accepts, outputRate);
    if (!format)
        throw Error(cannot("play", QStringLiteral("the audio output cannot play %1 Hz "
                                                  "%2-bit %3 sound")
                                       .arg(wave->sampleRate)
                                       .arg(wave->bitsPerSample)
                                       .arg(channelsText(wave->channels))));

    if (playsAsIs(*wave, *format)) {
        prepared.dataOffset = wave->dataOffset;
        prepared.dataSize = wave->dataSize;
    } else {
        if (convertedSize(*wave, *format) > MaxConvertedBytes)
            throw Error(cannot(
                "play", QStringLiteral("the sound is too long (more than %1 MB once converted "
                                       "for the audio output)")
                            .arg(MaxConvertedBytes / (1024 * 1024))));
        prepared.bytes = convertSamples(*wave, prepared.bytes, *format);
        prepared.dataOffset = 0;
        prepared.dataSize = prepared.bytes.size();
    }
    prepared.format = *format;
    return prepared;
}

void QtWavePlayer::Open()
{
    Close();

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    PreparedWave prepared = PrepareWave(
        m_name, [&](const QAudioFormat &f) { return device.isFormatSupported(f); },
        device.preferredFormat().sampleRate(), [&] { return !device.isNull(); });
    m_bytes = std::move(prepared.bytes);
    m_dataOffset = prepared.dataOffset;
    m_dataSize = prepared.dataSize;
    m_format = prepared.format;
    m_source = std::make_unique<ClipSource>(
        m_format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0));
    m_sink = std::make_unique<QAudioSink>(device, m_format);
    m_position = 0;
    m_clipStart = 0;
    m_playing = false;
    m_open = true;
}

void QtWavePlayer::Close()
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
    return m_sinceStart.elapsed() > clipMs + StalledPlayMs;
}

// Notices a play that has run to its end.
void QtWavePlayer::settle()
{
    if (m_playing && reachedEnd()) {
        m_playing = false;
        m_position = m_dataSize;
    }
}

void QtWavePlayer::Play()
{
    if (!m_open)
        throw Error(cannot("play", QStringLiteral("no device is open")));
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
        m_sink->setBufferSize(m_format.bytesForDuration(qint64(OutputBufferMs) * 1000));
        m_sink->start(m_source.get());
        if (m_sink->state() == QAudio::StoppedState) {
            qWarning("Cannot play \"%s\": the audio output failed to start (error %d)",
                     qUtf8Printable(m_name), int(m_sink->error()));
            return;
        }
    }
    m_clipStart = m_position;
    m_playing = true;
    m_sinceStart.start();
    releaseOutputLater();
}

void QtWavePlayer::Stop()
{
    if (!m_open)
        throw Error(cannot("stop", QStringLiteral("no device is open")));
    settle();
    if (m_playing) {
        m_position = m_clipStart + heardBytes();
        m_playing = false;
    }
    m_releaseTimer.stop();
    // Closing the stream drops what the server still holds: silent at once.
    m_sink->stop();
}

PlayerMode QtWavePlayer::Mode() const
{
    if (!m_open)
        return PlayerMode::NotReady;
    if (m_playing && !reachedEnd())
        return PlayerMode::Playing;
    return PlayerMode::Stopped;
}

// Arms the one timer that closes the stream once the clip is over, rather
// than polling the sink.
void QtWavePlayer::releaseOutputLater()
{
    const qint64 left = m_dataSize - m_clipStart - heardBytes();
    m_releaseTimer.start(int(m_format.durationForBytes(qint32(left)) / 1000) + HoldStreamMs);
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
