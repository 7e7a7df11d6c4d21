// The sound module's entry point (SoundModule.h).

#include "sound/SoundModule.h"
#include "sound/QtWavePlayer.h"

#include <QtGlobal>

#include <type_traits>

// C linkage keeps the name unmangled, so the loader can resolve it by soundModuleEntry.
extern "C" Q_DECL_EXPORT velto::WavePlayer *VELTO_SOUND_MODULE_ENTRY()
{
    return new velto::QtWavePlayer;
}

// The loader casts the resolved address unchecked, so a signature mismatch must fail here.
static_assert(std::is_same_v<decltype(VELTO_SOUND_MODULE_ENTRY), velto::CreateWavePlayerFunction>);
