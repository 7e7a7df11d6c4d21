// A sound module of another version: its entry has another name.

extern "C" __attribute__((visibility("default"))) void *velto_create_wave_player_0()
{
    return nullptr;
}
