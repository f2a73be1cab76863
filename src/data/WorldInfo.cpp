/*
 * Adds up the stars of a world's stages and lists the fields a catalogue may author for it.
 */
#include "data/WorldInfo.h"

#include <climits>

namespace Vestro::Game::Data {

int WorldInfo::GetTotalStars() const {
    // Summed wide so that absurd loaded values saturate instead of overflowing.
    long long sum = 0;
    for (const auto& stage : listStage) sum += stage.starFinish;
    // Two stages holding INT_MAX each sum to 4294967294 in the long long and come back as
    // 2147483647. An empty listStage returns 0.
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// allStar and nameKey are absent from this chain because the world map overwrites them; they stand
// in kRunTimeFields instead.
void WorldInfo::describeRecord(engine::RecordBuilder<WorldInfo>& r) {
    r.field("title", &WorldInfo::title)
        .field("spriteMainImage", &WorldInfo::spriteMainImage)
        .field("isUnlock", &WorldInfo::isUnlock)
        .field("bonus", &WorldInfo::bonus)
        .field("listStage", &WorldInfo::listStage)
        .field("isOnBg1", &WorldInfo::isOnBg1)
        .field("bg1", &WorldInfo::bg1)
        .field("offsetBg1", &WorldInfo::offsetBg1)
        .field("isOnBg2", &WorldInfo::isOnBg2)
        .field("bg2", &WorldInfo::bg2)
        .field("offsetBg2", &WorldInfo::offsetBg2)
        .field("isOnBg3", &WorldInfo::isOnBg3)
        .field("bg3", &WorldInfo::bg3)
        .field("offsetBg3", &WorldInfo::offsetBg3)
        .field("isOnBg4", &WorldInfo::isOnBg4)
        .field("bg4", &WorldInfo::bg4)
        .field("offsetBg4", &WorldInfo::offsetBg4);
}

}  // namespace Vestro::Game::Data
