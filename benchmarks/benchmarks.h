#pragma once

#include "measure.h"

// docs/architecture.md says what each measures, and against what.
namespace bench {

// The engine's classes by themselves: drawing.cpp.
Figures Sprites();
Figures TenTimesTheSprites();
Figures Particles();
Figures Text();

// The game in this process: game.cpp.
Figures Scene();
Figures SceneLoad();
Figures SceneCheck();
Figures Jigsaw();
Figures PeakMemory();
Figures PeakMemoryPacked();
Figures MemoryGrowth();
Figures MenuAtRest();

// Picture files by themselves: pictures.cpp.
Figures Jpeg2000();
Figures Jpeg();

// The game as a process of its own: process.cpp.
Figures Start();
Figures StartPacked();
Figures StartOfManyPlayers();

}  // namespace bench
