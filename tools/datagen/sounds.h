// The game's seven sound effects, synthesised, and the table of their files.
#pragma once

#include <array>

#include "synth.h"

Samples MakeEngineLoop();
Samples MakeZap();
Samples MakeSoftExplosion();
Samples MakeMenuClick();
Samples MakeTeleport();
Samples MakeBoink();
Samples MakeWobblyBoink();

struct SoundRow {
    const char* path;   // relative to the data folder
    Samples (*make)();
};

// In the order of the game's sound table.
constexpr std::array<SoundRow, 7> SoundTable = {{
    {"sounds/beep5.wav", MakeEngineLoop},          // the fighter's engine, looped
    {"sounds/zap.wav", MakeZap},                   // the fighter's shot
    {"sounds/playerExplode.wav", MakeSoftExplosion},
    {"sounds/beep2.wav", MakeMenuClick},
    {"sounds/teleport.wav", MakeTeleport},         // the fighter destroyed
    {"sounds/boink1.wav", MakeBoink},              // a germ destroyed
    {"sounds/boink4.wav", MakeWobblyBoink},        // the tentacled virus destroyed
}};
