#include "platform/CaptionEvents.h"

namespace velto {

// A caption change wakes no one here.
void HearOwnPropertyChanges(QWidget *, bool) {}

} // namespace velto
