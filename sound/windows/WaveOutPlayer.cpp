#include "sound/windows/WaveOutPlayer.h"

#include "sound/WaveFile.h"

#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace velto {
namespace {

// The rate offered first for a sound of a rate the output lacks; the wave
// mapper converts most rates itself, so this is seldom needed.
constexpr int outputRate = 48000;

// How long a device stays open once its clip has been heard or stopped. A
// play in that time goes on with it; after it the device is let go, as Qt's
// player closes its stream.
constexpr int idleCloseMs = 500;

// A block the driver has not given back this long after its clip should
// have ended is taken as lost.
constexpr int lostBlockMs = 1000;

// Resumes from sleep seen so far; a player whose device is older opens a
// new one. Read and written on the UI thread only.
int resumes = 0;

// The description of samples in the format, or nothing when the wave API
// has no plain description of it (32-bit integers need the extensible form,
// and the conversion to 16 bits serves as well).
bool describe(const OutputFormat &format, WAVEFORMATEX &out)
{
    out = WAVEFORMATEX{};
    switch (format.sample) {
    case OutputSample::UInt8:
    case OutputSample::Int16:
        out.wFormatTag = WAVE_FORMAT_PCM;
        break;
    case OutputSample::Float:
        out.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
        break;
    case OutputSample::Int32:
        return false;
    }
    if (format.channels < 1 || format.channels > 2)
        return false;
    out.nChannels = static_cast<WORD>(format.channels);
    out.nSamplesPerSec = static_cast<DWORD>(format.sampleRate);
    out.wBitsPerSample = static_cast<WORD>(format.bytesPerSample() * 8);
    out.nBlockAlign = static_cast<WORD>(format.bytesPerFrame());
    out.nAvgBytesPerSec = out.nSamplesPerSec * out.nBlockAlign;
    return true;
}

QString errorText(MMRESULT error)
{
    wchar_t text[MAXERRORLENGTH] = {};
    if (::waveOutGetErrorTextW(error, text, MAXERRORLENGTH) != MMSYSERR_NOERROR || !text[0])
        //: A Windows sound error without a text of its own, by its number:
        //: "the audio output cannot be opened (error 4)".
        return SoundFileTexts::tr("error %1").arg(error);
    QString s = QString::fromWCharArray(text).trimmed();
    while (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

class QtOneShotTimer final : public WaveOutTimer {
public:
    explicit QtOneShotTimer(std::function<void()> onTimeout)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

class SystemWaveOut final : public WaveOut {
public:
    UINT deviceCount() override { return ::waveOutGetNumDevs(); }
    MMRESULT open(HWAVEOUT *device, const WAVEFORMATEX &format, DWORD flags) override
    {
        return ::waveOutOpen(device, WAVE_MAPPER, &format, 0, 0, flags);
    }
    MMRESULT prepare(HWAVEOUT device, WAVEHDR *header) override
    {
        return ::waveOutPrepareHeader(device, header, sizeof *header);
    }
    MMRESULT unprepare(HWAVEOUT device, WAVEHDR *header) override
    {
        return ::waveOutUnprepareHeader(device, header, sizeof *header);
    }
    MMRESULT write(HWAVEOUT device, WAVEHDR *header) override
    {
        return ::waveOutWrite(device, header, sizeof *header);
    }
    MMRESULT reset(HWAVEOUT device) override { return ::waveOutReset(device); }
    MMRESULT close(HWAVEOUT device) override { return ::waveOutClose(device); }
    MMRESULT position(HWAVEOUT device, MMTIME *time) override
    {
        return ::waveOutGetPosition(device, time, sizeof *time);
    }
    qint64 nowMs() override { return qint64(::GetTickCount64()); }
    std::unique_ptr<WaveOutTimer> createTimer(std::function<void()> onTimeout) override
    {
        return std::make_unique<QtOneShotTimer>(std::move(onTimeout));
    }
};

// A block the driver kept although its device was reset and closed: the
// driver may still read its samples or mark it done, so it stays in memory
// until the process ends. Rare (a driver that has hung), and small beside
// the samples, which are shared, not copied.
struct AbandonedBlock {
    std::unique_ptr<WAVEHDR> header;
    QByteArray bytes;
};
std::vector<AbandonedBlock> abandonedBlocks;

class WaveOutPlayer final : public WavePlayer {
public:
    explicit WaveOutPlayer(WaveOut &system)
        : m_system(system), m_header(std::make_unique<WAVEHDR>()),
          m_idle(system.createTimer([this] { onIdle(); }))
    {
    }

    ~WaveOutPlayer() override { close(); }

    void setFileName(const QString &name) override
    {
        m_name = name;
        m_noOutput.clear();
    }

    // Opening an open player closes it first, so it picks up a new file name.
    void open() override
    {
        close();
        // Still no device: the same answer at once, without reading a file
        // of up to 64 MB again at every play.
        if (m_waitsForOutput && !m_noOutput.isEmpty() && m_system.deviceCount() == 0)
            throw Error(m_noOutput);
        m_waitsForOutput = false;
        m_noOutput.clear();
        // The output is asked about only once the file has been read and
        // found good: from then on a failure is the output's, and the mapper
        // asked again later finds a device added since (a headset, a USB
        // speaker, a remote session's audio).
        bool fileIsGood = false;
        bool noDevice = false;
        PreparedWave prepared;
        const auto accepts = [this](const OutputFormat &format) {
            WAVEFORMATEX wfx;
            return describe(format, wfx) &&
                   m_system.open(nullptr, wfx, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
        };
        try {
            prepared = prepareWave(m_name, accepts, outputRate, [&] {
                fileIsGood = true;
                noDevice = m_system.deviceCount() == 0;
                return !noDevice;
            });
        } catch (const Error &error) {
            m_waitsForOutput = fileIsGood;
            if (noDevice)
                m_noOutput = error.message();
            throw;
        }
        describe(prepared.format, m_format);
        // Opened now to know that it opens: the box at start names an
        // output that does not. It is let go again once idle.
        HWAVEOUT device = nullptr;
        const MMRESULT opened = m_system.open(&device, m_format, CALLBACK_NULL);
        m_waitsForOutput = opened != MMSYSERR_NOERROR;
        if (opened != MMSYSERR_NOERROR)
            throw Error(cannotText("play", m_name,
                                   //: %1 Windows' reason, or "error 4".
                                   SoundFileTexts::tr("the audio output cannot be opened (%1)")
                                       .arg(errorText(opened))));
        m_device = device;
        m_deviceResumes = resumes;
        m_open = true;
        m_bytes = std::move(prepared.bytes);
        m_dataOffset = prepared.dataOffset;
        m_dataSize = prepared.dataSize;
        m_frameBytes = prepared.format.bytesPerFrame();
        m_position = 0;
        m_clipStart = 0;
        m_idle->start(idleCloseMs);
    }

    bool isOpen() const override { return m_open; }
    bool waitsForOutput() const override { return m_waitsForOutput; }

    void play() override
    {
        if (!m_open)
            throw Error(cannotText("play", m_name, notOpenReason()));
        settle();
        if (m_queued)
            return;
        if (m_position >= m_dataSize)
            m_position = 0;
        MMRESULT result = openDevice();
        if (result == MMSYSERR_NOERROR) {
            *m_header = WAVEHDR{};
            // Read only by the driver; constData keeps the bytes shared.
            m_header->lpData = const_cast<char *>(m_bytes.constData()) + m_dataOffset + m_position;
            m_header->dwBufferLength = static_cast<DWORD>(m_dataSize - m_position);
            m_startedAt = devicePosition();
            result = m_system.prepare(m_device, m_header.get());
            if (result == MMSYSERR_NOERROR) {
                result = m_system.write(m_device, m_header.get());
                if (result != MMSYSERR_NOERROR)
                    m_system.unprepare(m_device, m_header.get());
            }
        }
        // Like a sound server that has gone: the timer goes on without it,
        // and the next open looks for the output that serves now.
        if (result != MMSYSERR_NOERROR) {
            qWarning("Cannot play \"%s\": %s", qUtf8Printable(m_name),
                     qUtf8Printable(errorText(result)));
            close();
            m_waitsForOutput = true;
            return;
        }
        m_clipStart = m_position;
        m_queued = true;
        m_writtenAt = m_system.nowMs();
        m_blockMs = (qint64(m_header->dwBufferLength) * 1000 + m_format.nAvgBytesPerSec - 1) /
                    m_format.nAvgBytesPerSec;
        m_idle->start(int(m_blockMs) + idleCloseMs);
    }

    void stop() override
    {
        if (!m_open)
            throw Error(cannotText("stop", m_name, notOpenReason()));
        settle();
        if (!m_queued)
            return;
        // The count has 32 bits and may have wrapped since the start.
        const qint64 heard =
            qint64(DWORD(devicePosition() - m_startedAt)) / m_frameBytes * m_frameBytes;
        // Silent at once: the block goes back to us, marked done. The cut
        // has no fade: waveOutSetVolume sets the program's volume in the
        // mixer, for every player at once, and does not reach what the audio
        // engine holds already; a ramp over the samples not yet played would
        // need the clip fed in short blocks.
        m_system.reset(m_device);
        // A driver that keeps the block even now has hung: the device goes
        // with it, and the next play opens another.
        if (m_system.unprepare(m_device, m_header.get()) != MMSYSERR_NOERROR)
            closeDevice();
        m_queued = false;
        m_position = std::clamp<qint64>(m_clipStart + heard, 0, m_dataSize);
        m_idle->start(idleCloseMs);
    }

    PlayerState state() const override
    {
        if (!m_open)
            return PlayerState::Closed;
        return m_queued && !done() && !lost() ? PlayerState::Playing : PlayerState::Stopped;
    }

private:
    // The wave API marks the block done on its own thread.
    bool done() const
    {
        return (static_cast<const volatile DWORD &>(m_header->dwFlags) & WHDR_DONE) != 0;
    }

    // The queued block is long overdue: the driver will not give it back.
    bool lost() const { return m_system.nowMs() - m_writtenAt > m_blockMs + lostBlockMs; }

    // Notices a play that has run to its end, or whose block was lost.
    void settle()
    {
        if (!m_queued)
            return;
        if (done()) {
            m_system.unprepare(m_device, m_header.get());
            m_queued = false;
            m_position = m_dataSize;
        } else if (lost()) {
            qWarning("The sound \"%s\" did not come back from the audio output; its device is "
                     "opened anew",
                     qUtf8Printable(m_name));
            closeDevice();
            m_position = m_dataSize;
        }
    }

    // The device, opened when the player has none, or anew when the
    // computer has slept since it was.
    MMRESULT openDevice()
    {
        if (m_device && m_deviceResumes != resumes)
            closeDevice();
        if (m_device)
            return MMSYSERR_NOERROR;
        HWAVEOUT device = nullptr;
        const MMRESULT opened = m_system.open(&device, m_format, CALLBACK_NULL);
        if (opened == MMSYSERR_NOERROR) {
            m_device = device;
            m_deviceResumes = resumes;
        }
        return opened;
    }

    // Closed once the clip is over and the player has been idle; a clip
    // still playing is looked at again when it would count as lost.
    void onIdle()
    {
        settle();
        if (m_queued) {
            const qint64 left = m_writtenAt + m_blockMs + lostBlockMs - m_system.nowMs();
            m_idle->start(int(std::max<qint64>(left, 0)) + 1);
            return;
        }
        closeDevice();
    }

    // Bytes the device has played since it was opened or last reset.
    DWORD devicePosition() const
    {
        MMTIME time{};
        time.wType = TIME_BYTES;
        if (m_system.position(m_device, &time) != MMSYSERR_NOERROR || time.wType != TIME_BYTES)
            return 0;
        return time.u.cb;
    }

    // Lets the device go; the samples stay for the next play.
    void closeDevice()
    {
        m_idle->stop();
        if (!m_device)
            return;
        m_system.reset(m_device);
        if (m_queued && m_system.unprepare(m_device, m_header.get()) != MMSYSERR_NOERROR) {
            abandonedBlocks.push_back({std::move(m_header), m_bytes});
            m_header = std::make_unique<WAVEHDR>();
        }
        m_queued = false;
        // A device that will not close is left to the driver; the next play
        // opens another.
        m_system.close(m_device);
        m_device = nullptr;
    }

    // Lets go of the device and the samples.
    void close()
    {
        closeDevice();
        m_open = false;
        m_bytes.clear();
        m_dataOffset = 0;
        m_dataSize = 0;
        m_position = 0;
        m_clipStart = 0;
    }

    WaveOut &m_system;
    QString m_name;
    bool m_open = false; // the file is read and the output takes it
    WAVEFORMATEX m_format{};
    HWAVEOUT m_device = nullptr; // while playing and for a moment after
    int m_deviceResumes = 0;     // resumes seen when the device was opened
    // The samples are [m_dataOffset, m_dataOffset + m_dataSize) of m_bytes.
    QByteArray m_bytes;
    qint64 m_dataOffset = 0;
    qint64 m_dataSize = 0;
    qint64 m_frameBytes = 1;
    // The one block handed to the device; it stays put while queued.
    std::unique_ptr<WAVEHDR> m_header;
    bool m_queued = false;
    qint64 m_writtenAt = 0; // clock when the block was handed over
    qint64 m_blockMs = 0;   // the block's length
    qint64 m_position = 0;  // byte offset into the samples
    qint64 m_clipStart = 0; // position the current play started from
    DWORD m_startedAt = 0;  // device position when it started
    bool m_waitsForOutput = false;
    QString m_noOutput; // why the last open failed, when for want of any device
    std::unique_ptr<WaveOutTimer> m_idle;
};

} // namespace

std::unique_ptr<WavePlayer> createWaveOutPlayer()
{
    static SystemWaveOut system;
    return std::make_unique<WaveOutPlayer>(system);
}

std::unique_ptr<WavePlayer> createWaveOutPlayer(WaveOut &system)
{
    return std::make_unique<WaveOutPlayer>(system);
}

void reopenWaveOutDevicesAtNextPlay()
{
    ++resumes;
}

} // namespace velto
