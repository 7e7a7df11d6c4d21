#pragma once

// A held key on X11 repeats as a release and a press with the same time,
// unless the client asks the X server's keyboard extension for presses alone.
// Qt tells the repeat's release from the real one only when the press is
// already in its queue as it reads the release, which a busy machine often
// defeats.

namespace velto {

// Asks the X server to repeat a held key to this program as presses alone,
// with no release before each; true once it does (the server's keyboard
// extension agreed), false where it would not. On other window systems
// nothing is asked and the answer is true: they send no such releases, or
// mark them as repeats.
bool x11RepeatHeldKeysAsPresses();

} // namespace velto
