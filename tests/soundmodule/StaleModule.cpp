// A sound module of an older contract: its entry has another number.

extern "C" __attribute__((visibility("default"))) void *velto_create_wave_player_0()
{
    return nullptr;
}
