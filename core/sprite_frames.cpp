#include "core/sprite_frame.h"

// width, height, hotX, hotY, srcX, srcY
const std::array<SpriteFrame, kSpriteFrameCount> kSpriteFrames = {{
    {112, 112, 63, 110, 1728, 0},    //  0 stance, fists up (1 of 4)
    {112, 112, 63, 110, 1840, 0},    //  1 stance (2 of 4)
    {112, 112, 63, 110, 1952, 0},    //  2 stance (3 of 4)
    {112, 112, 64, 110, 2064, 0},    //  3 stance (4 of 4)
    {112, 128, 64, 126, 1728, 112},  //  4 deep crouch
    {112, 128, 64, 126, 1840, 112},  //  5 rising from the crouch, fist drawn back
    {112, 128, 64, 126, 1952, 112},  //  6 rising punch, fist going up
    {112, 144, 59, 126, 2064, 112},  //  7 rising punch, airborne, arm fully up
    {112, 128, 64, 126, 2176, 112},  //  8 rising punch, turning at the top
    {112, 128, 64, 126, 2288, 112},  //  9 coming down
    {112, 128, 64, 126, 2400, 112},  // 10 landing
    {128, 128, 67, 111, 0, 128},     // 11 knee raised, taking off
    {144, 128, 72, 110, 128, 128},   // 12 somersault, head down
    {144, 128, 68, 115, 272, 128},   // 13 somersault, turning
    {144, 112, 67, 98, 416, 128},    // 14 somersault, body level
    {144, 112, 64, 101, 560, 128},   // 15 somersault, finishing the turn
    {144, 128, 83, 111, 704, 128},   // 16 upright in the air, knee raised
    {192, 128, 139, 108, 848, 128},  // 17 dive, body stretched out forward
    {192, 128, 150, 122, 1040, 128}, // 18 dive, on the shoulders, legs up
    {192, 128, 170, 110, 1232, 128}, // 19 dive, rolling over the back
    {96, 64, 48, 56, 2176, 0},       // 20 roll, tucked (1 of 4)
    {96, 64, 49, 56, 2272, 0},       // 21 roll (2 of 4)
    {96, 64, 48, 56, 2368, 0},       // 22 roll (3 of 4)
    {96, 64, 47, 56, 2464, 0},       // 23 roll (4 of 4)
    {96, 128, 47, 126, 1536, 0},     // 24 fist-raised pose
    {96, 128, 49, 126, 1536, 0},     // 25 the same picture, hot spot 2 pixels further right
    {96, 128, 49, 126, 1536, 0},     // 26 the same as 25
    {96, 128, 47, 126, 0, 0},        // 27 victory: head bowed, arms crossed
    {96, 128, 47, 126, 96, 0},       // 28 victory: head bowed (second picture)
    {96, 128, 49, 126, 192, 0},      // 29 victory: arm sweeping up
    {96, 128, 49, 126, 288, 0},      // 30 victory: arm over the head (1 of 3)
    {96, 128, 49, 126, 384, 0},      // 31 victory: arm over the head (2 of 3)
    {96, 128, 49, 126, 480, 0},      // 32 victory: arm over the head (3 of 3)
    {96, 128, 49, 126, 576, 0},      // 33 victory: thumb up
    {128, 128, 67, 111, 672, 0},     // 34 falling from above, knees drawn up
    {128, 128, 67, 111, 800, 0},     // 35 falling, tucked (1 of 3)
    {128, 128, 67, 111, 928, 0},     // 36 falling, tucked (2 of 3)
    {128, 128, 67, 111, 1056, 0},    // 37 falling, tucked (3 of 3)
    {128, 128, 67, 111, 1184, 0},    // 38 falling, one leg reaching down
    {128, 128, 67, 111, 1312, 0},    // 39 falling, legs straight
    {96, 128, 47, 110, 1424, 128},   // 40 stance after landing
    {96, 128, 47, 110, 1520, 128},   // 41 crouched guard (no step shows it)
    {96, 128, 47, 110, 1616, 128},   // 42 low crouch (no step shows it)
}};
