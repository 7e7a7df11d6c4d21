#include "sound/WaveOutPlayer.h"

#include "sound/WaveFile.h"

#include <windows.h>

#include <mmreg.h>
#include <mmsystem.h>

#include <algorithm>

namespace velto {
namespace {

// The rate offered first for a sound of a rate the output lacks; the wave
// mapper converts most rates itself, so this is seldom needed.
constexpr int OutputRate = 48000;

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

bool accepts(const OutputFormat &format)
{
    WAVEFORMATEX wfx;
    return describe(format, wfx) &&
           ::waveOutOpen(nullptr, WAVE_MAPPER, &wfx, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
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

class WaveOutPlayer final : public WavePlayer {
public:
    ~WaveOutPlayer() override { closeDevice(); }

    void setFileName(const QString &name) override
    {
        m_name = name;
        m_noOutput.clear();
    }

    // Opening an open player closes it first, so it picks up a new file name.
    void open() override
    {
        closeDevice();
        // Still no device: the same answer at once, without reading a file
        // of up to 64 MB again at every play.
        if (m_waitsForOutput && !m_noOutput.isEmpty() && ::waveOutGetNumDevs() == 0)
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
        try {
            prepared = prepareWave(m_name, accepts, OutputRate, [&fileIsGood, &noDevice] {
                fileIsGood = true;
                noDevice = ::waveOutGetNumDevs() == 0;
                return !noDevice;
            });
        } catch (const Error &error) {
            m_waitsForOutput = fileIsGood;
            if (noDevice)
                m_noOutput = error.message();
            throw;
        }
        WAVEFORMATEX wfx;
        describe(prepared.format, wfx);
        HWAVEOUT device = nullptr;
        const MMRESULT opened = ::waveOutOpen(&device, WAVE_MAPPER, &wfx, 0, 0, CALLBACK_NULL);
        m_waitsForOutput = opened != MMSYSERR_NOERROR;
        if (opened != MMSYSERR_NOERROR)
            throw Error(cannotText("play", m_name,
                                   //: %1 Windows' reason, or "error 4".
                                   SoundFileTexts::tr("the audio output cannot be opened (%1)")
                                       .arg(errorText(opened))));
        m_device = device;
        m_bytes = std::move(prepared.bytes);
        m_dataOffset = prepared.dataOffset;
        m_dataSize = prepared.dataSize;
        m_frameBytes = prepared.format.bytesPerFrame();
        m_position = 0;
        m_clipStart = 0;
    }

    bool isOpen() const override { return m_device != nullptr; }
    bool waitsForOutput() const override { return m_waitsForOutput; }

    void play() override
    {
        if (!m_device)
            throw Error(cannotText("play", m_name, notOpenReason()));
        settle();
        if (m_queued)
            return;
        if (m_position >= m_dataSize)
            m_position = 0;
        m_header = WAVEHDR{};
        m_header.lpData = m_bytes.data() + m_dataOffset + m_position;
        m_header.dwBufferLength = static_cast<DWORD>(m_dataSize - m_position);
        m_startedAt = devicePosition();
        MMRESULT result = ::waveOutPrepareHeader(m_device, &m_header, sizeof m_header);
        if (result == MMSYSERR_NOERROR) {
            result = ::waveOutWrite(m_device, &m_header, sizeof m_header);
            if (result != MMSYSERR_NOERROR)
                ::waveOutUnprepareHeader(m_device, &m_header, sizeof m_header);
        }
        // Like a sound server that has gone: the timer goes on without it,
        // and the next open looks for the output that serves now.
        if (result != MMSYSERR_NOERROR) {
            qWarning("Cannot play \"%s\": %s", qUtf8Printable(m_name),
                     qUtf8Printable(errorText(result)));
            closeDevice();
            m_waitsForOutput = true;
            return;
        }
        m_clipStart = m_position;
        m_queued = true;
    }

    void stop() override
    {
        if (!m_device)
            throw Error(cannotText("stop", m_name, notOpenReason()));
        settle();
        if (!m_queued)
            return;
        // The count has 32 bits and may have wrapped since the start.
        const qint64 heard =
            qint64(DWORD(devicePosition() - m_startedAt)) / m_frameBytes * m_frameBytes;
        // Silent at once: the block goes back to us, marked done.
        ::waveOutReset(m_device);
        ::waveOutUnprepareHeader(m_device, &m_header, sizeof m_header);
        m_queued = false;
        m_position = std::clamp<qint64>(m_clipStart + heard, 0, m_dataSize);
    }

    PlayerState state() const override
    {
        if (!m_device)
            return PlayerState::Closed;
        return m_queued && !done() ? PlayerState::Playing : PlayerState::Stopped;
    }

private:
    // The wave API marks the block done on its own thread.
    bool done() const
    {
        return (static_cast<const volatile DWORD &>(m_header.dwFlags) & WHDR_DONE) != 0;
    }

    // Notices a play that has run to its end.
    void settle()
    {
        if (m_queued && done()) {
            ::waveOutUnprepareHeader(m_device, &m_header, sizeof m_header);
            m_queued = false;
            m_position = m_dataSize;
        }
    }

    // Bytes the device has played since it was opened or last reset.
    DWORD devicePosition() const
    {
        MMTIME time{};
        time.wType = TIME_BYTES;
        if (::waveOutGetPosition(m_device, &time, sizeof time) != MMSYSERR_NOERROR ||
            time.wType != TIME_BYTES)
            return 0;
        return time.u.cb;
    }

    void closeDevice()
    {
        if (!m_device)
            return;
        ::waveOutReset(m_device);
        if (m_queued)
            ::waveOutUnprepareHeader(m_device, &m_header, sizeof m_header);
        ::waveOutClose(m_device);
        m_device = nullptr;
        m_queued = false;
        m_bytes.clear();
        m_dataOffset = 0;
        m_dataSize = 0;
        m_position = 0;
        m_clipStart = 0;
    }

    QString m_name;
    HWAVEOUT m_device = nullptr;
    // The samples are [m_dataOffset, m_dataOffset + m_dataSize) of m_bytes.
    QByteArray m_bytes;
    qint64 m_dataOffset = 0;
    qint64 m_dataSize = 0;
    qint64 m_frameBytes = 1;
    // The one block handed to the device; it stays put while queued.
    WAVEHDR m_header{};
    bool m_queued = false;
    qint64 m_position = 0;  // byte offset into the samples
    qint64 m_clipStart = 0; // position the current play started from
    DWORD m_startedAt = 0;  // device position when it started
    bool m_waitsForOutput = false;
    QString m_noOutput; // why the last open failed, when for want of any device
};

} // namespace

std::unique_ptr<WavePlayer> createWaveOutPlayer()
{
    return std::make_unique<WaveOutPlayer>();
}

} // namespace velto
