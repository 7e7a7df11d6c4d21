#include "sound/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velto {

namespace {

// A sound file larger than this is refused rather than read into memory; it
// holds minutes of sound, far more than any cue or alarm needs.
constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

// The most a conversion for the output may take: mono 8-bit sound at a low
// rate grows many times over. It also keeps sizes within Qt's int durations.
constexpr qint64 maxConvertedBytes = 128 * 1024 * 1024;

QString channelsText(int channels)
{
    if (channels == 1)
        //: A sound's channels, in "cannot play 44100 Hz 16-bit mono sound".
        return SoundFileTexts::tr("mono");
    if (channels == 2)
        //: A sound's channels, in "cannot play 44100 Hz 16-bit stereo sound".
        return SoundFileTexts::tr("stereo");
    //: A sound's channels, in "cannot play 44100 Hz 16-bit 6-channel sound".
    return SoundFileTexts::tr("%1-channel").arg(channels);
}

// What a name that is not a regular file stands for, completing "it is ...".
QString notAFile(const QString &path)
{
    //: Completes "it is %1" and "it is a link to "x", which is %2".
    if (QFileInfo(path).isDir())
        return SoundFileTexts::tr("a folder, not a file");
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode))
            return SoundFileTexts::tr("a named pipe, not a file");
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return SoundFileTexts::tr("a device, not a file");
        if (S_ISSOCK(st.st_mode))
            return SoundFileTexts::tr("a socket, not a file");
    }
#endif
    return SoundFileTexts::tr("not a regular file");
}

} // namespace

// Reads the whole file, or throws saying why not. Only a regular file or a
// built-in sound is read, so a named pipe or a device such as /dev/zero can neither block the
// start nor fill the memory; a link is followed, for reading only.
QByteArray readWaveFile(const QString &name)
{
    auto cannot = [&name](const char *verb, const QString &reason) {
        return cannotText(verb, name, reason);
    };
    const QFileInfo info(name);
    const QString missing = SoundFileTexts::tr("the file does not exist");
    auto unreadable = [](const QString &why) {
        //: %1 the system's reason: "Permission denied".
        return SoundFileTexts::tr("the file cannot be read (%1)").arg(why);
    };
    if (name.isEmpty())
        throw Error(cannot("play", missing));
    // A built-in sound, a Qt resource: in the program's memory, it can
    // neither block nor grow, and no file of the system has such a name.
    if (name.startsWith(QLatin1String(":/"))) {
        QFile resource(name);
        if (!resource.open(QIODevice::ReadOnly))
            throw Error(cannot("play", missing));
        return resource.readAll();
    }
    const QString target = QDir::toNativeSeparators(info.symLinkTarget());
    auto itIs = [&](const QString &what) {
        return info.isSymLink()
                   //: %1 where the link points, %2 what is there: "a folder, not a file".
                   ? SoundFileTexts::tr("it is a link to \"%1\", which is %2").arg(target, what)
                   //: %1: "a folder, not a file", "a named pipe, not a file"...
                   : SoundFileTexts::tr("it is %1").arg(what);
    };
    if (!info.exists()) {
        if (info.isSymLink())
            throw Error(cannot(
                "play",
                SoundFileTexts::tr("it is a link to \"%1\", which does not exist").arg(target)));
        throw Error(cannot("play", missing));
    }
    if (!info.isFile())
        throw Error(cannot("play", itIs(notAFile(info.absoluteFilePath()))));
    const QString tooLarge = SoundFileTexts::tr("the file is too large (more than %1 MB)")
                                 .arg(maxFileBytes / (1024 * 1024));
    if (info.size() > maxFileBytes)
        throw Error(cannot("play", tooLarge));

    QFile file;
#ifdef Q_OS_UNIX
    // Whatever was checked above may have been replaced since: opening does
    // not wait for a pipe's writer, and the type is checked again on what
    // was opened. Reading a regular file ignores the non-blocking flag.
    const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw Error(cannot("play", unreadable(QString::fromLocal8Bit(std::strerror(errno)))));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error(cannot("play", itIs(SoundFileTexts::tr("not a regular file"))));
    }
    const qint64 sizeHint = st.st_size;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(cannot("play", unreadable(file.errorString())));
    }
#else
    file.setFileName(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Error(cannot("play", unreadable(file.errorString())));
    const qint64 sizeHint = file.size();
#endif
    if (sizeHint > maxFileBytes)
        throw Error(cannot("play", tooLarge));

    // The size reported is only a hint: the file may be growing, or be one
    // of those that report 0. Reading goes on to the end or one byte past
    // the limit, whichever comes first.
    QByteArray bytes(std::clamp<qint64>(sizeHint, 0, maxFileBytes) + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxFileBytes)
                throw Error(cannot("play", tooLarge));
            bytes.resize(std::min(std::max<qint64>(got * 2, 64 * 1024), maxFileBytes + 1));
        }
        const qint64 n = file.read(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            throw Error(cannot("play", unreadable(file.errorString())));
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

PreparedWave prepareWave(const QString &name,
                         const std::function<bool(const OutputFormat &)> &accepts, int outputRate,
                         const std::function<bool()> &outputExists)
{
    auto cannot = [&name](const char *verb, const QString &reason) {
        return cannotText(verb, name, reason);
    };
    // The file is checked before the output, so a bad file is reported as
    // such even on a machine without sound.
    PreparedWave prepared;
    prepared.bytes = readWaveFile(name);
    QString reason;
    const std::optional<RiffWave> wave = parseRiffWave(prepared.bytes, &reason);
    if (!wave)
        throw Error(cannot("play", reason));

    if (!outputExists())
        throw Error(cannot("play", SoundFileTexts::tr("there is no audio output device")));
    const std::optional<OutputFormat> format = playbackFormat(*wave, accepts, outputRate);
    if (!format)
        //: %1 the sample rate, %2 the bits per sample, %3 "mono", "stereo" or "6-channel".
        throw Error(cannot("play", SoundFileTexts::tr("the audio output cannot play %1 Hz "
                                                      "%2-bit %3 sound")
                                       .arg(QString::number(wave->sampleRate),
                                            QString::number(wave->bitsPerSample),
                                            channelsText(wave->channels))));

    if (playsAsIs(*wave, *format)) {
        prepared.dataOffset = wave->dataOffset;
        prepared.dataSize = wave->dataSize;
    } else {
        if (convertedSize(*wave, *format) > maxConvertedBytes)
            throw Error(
                cannot("play", SoundFileTexts::tr("the sound is too long (more than %1 MB once "
                                                  "converted for the audio output)")
                                   .arg(maxConvertedBytes / (1024 * 1024))));
        prepared.bytes = convertSamples(*wave, prepared.bytes, *format);
        prepared.dataOffset = 0;
        prepared.dataSize = prepared.bytes.size();
    }
    prepared.format = *format;
    return prepared;
}

} // namespace velto
