#pragma once

// A sound file as the players open it: read whole, safely, and its samples
// readied for the output. Every failure is a velto::Error whose text names
// the file: "Cannot play "name": reason."

#include "base/Error.h"
#include "sound/WaveConvert.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <functional>

namespace velto {

// The sound files' texts: one context for the translators, wherever the
// file is read or played.
struct SoundFileTexts {
    Q_DECLARE_TR_FUNCTIONS(SoundFile)
};

// "Cannot play "name": reason." or, for the verb "stop", "Cannot stop ...",
// with the name as the system shows paths; the reason completes the
// sentence. Inline: the program on Linux names files with it but reads none,
// and so links none of the readers, which are the sound module's.
inline QString cannotText(const char *verb, const QString &name, const QString &reason)
{
    // Each sentence whole: a verb alone does not translate.
    const QString file = QDir::toNativeSeparators(name);
    if (QLatin1StringView(verb) == QLatin1StringView("stop"))
        //: %1 the sound file, %2 why, completing the sentence.
        return SoundFileTexts::tr("Cannot stop \"%1\": %2.").arg(file, reason);
    //: %1 the sound file, %2 why, completing the sentence: "the file is empty".
    return SoundFileTexts::tr("Cannot play \"%1\": %2.").arg(file, reason);
}

// Why a player that was never opened, or lost its output, cannot play or
// stop: completes cannotText.
inline QString notOpenReason()
{
    //: Completes "Cannot play "x": %2." for a player that has no audio output open.
    return SoundFileTexts::tr("no device is open");
}

// The whole of a sound file, or velto::Error saying why not. Only a regular
// file is read, and at most 64 MB, or a built-in sound: a Qt resource, its
// name starting ":/".
QByteArray readWaveFile(const QString &name);

// A wave file read and checked, its samples in a format the output takes.
struct PreparedWave {
    // The whole file, or the samples converted for the output; either way
    // the samples are the range [dataOffset, dataOffset + dataSize).
    QByteArray bytes;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
    OutputFormat format;
};

// Reads the file and readies its samples for an output that takes the
// formats accepts says yes to (playbackFormat), converting them where
// needed. Throws velto::Error naming the file: one that cannot be read or
// is no playable WAVE, then, in that order, no output (outputExists false),
// no format the output takes, or a conversion too large.
PreparedWave prepareWave(const QString &name,
                         const std::function<bool(const OutputFormat &)> &accepts, int outputRate,
                         const std::function<bool()> &outputExists);

} // namespace velto
