#pragma once

// Plays one wave file: the interface every player of the program has, Qt's
// (in the sound module), the Windows wave output's and the tests' fake.

#include "base/Error.h"

#include <QString>

namespace velto {

// What a wave player is doing. Closed: not opened, or closed again (no file,
// no output).
enum class PlayerState { Closed, Stopped, Playing };

// Plays one wave file. open() reads the file and finds an output that takes
// its format; play() returns at once and rewinds first when the last play ran
// to its end.
// A play that cannot reach the output releases it: the player is closed
// then, and waits for an output.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void setFileName(const QString &name) = 0;
    // Throws velto::Error with a message naming the file when it cannot be
    // used. May be called again at any time: it closes the player first.
    virtual void open() = 0;
    virtual bool isOpen() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual PlayerState state() const = 0;
    // Closed with a good file: the last open found no output that takes it,
    // or the last play lost the output. An open may succeed once an output
    // exists (a headset plugged in); a bad file never opens, however often.
    virtual bool waitsForOutput() const = 0;
};

} // namespace velto
