#pragma once
// The panel of the world on show: its picture, name and maximum stars, one
// stage button per stage (made from prefabStageUI into tfParen, the content
// of the stage scroll view) and the bonus widget.
//
// Setup slides the panel in: from scale 0.7 and local x +700 (isR) or -700
// to scale 1 at (0, 0) in 0.25 s, default ease, on unscaled time so the map
// animates even if a screen left the game frozen. `info` points into the
// shared catalogue, which lives as long as the scene. Main thread only.
#include "data/WorldInfo.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
class RectTransform;
class ScrollView;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

class WorldBonusUI;

class WorldUI : public engine::Component {
    ENGINE_COMPONENT(WorldUI)
public:
    static void describe(engine::ClassBuilder<WorldUI>& c);

    static constexpr float kSlideFrom = 700.0f;
    static constexpr float kScaleFrom = 0.7f;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kFocusShift = 2000.0f;

    Vestro::Game::Data::WorldInfo* info = nullptr;
    engine::Handle<engine::Image> imgWorld;
    engine::Handle<engine::Text> txtWorldName;
    engine::Handle<engine::Text> txtMaxStar;     // "/ " and the world's most stars
    engine::Handle<engine::Text> txtStarEarned;  // optional: the stars earned in the world
    engine::Handle<WorldBonusUI> bonusUI;
    engine::TemplateRef prefabStageUI;  // its root carries a StageUI
    engine::Handle<engine::RectTransform> tfParen;
    engine::Handle<engine::ScrollView> stageScrollRect;

    void Setup(Vestro::Game::Data::WorldInfo& info, int worldId, bool isR);
    // Rebuilds the stage buttons of `info` for world `wordId`.
    void SetupStage(int wordId);
    void SetupBonus();
    // The stars loaded for this showing, over the world's stages.
    int earnedStars() const;
    // True when the stars loaded for this showing reach `numberReward`.
    bool CheckTakeBonus(int numberReward) const;
    // Lays out, then pushes the stage row toward its start (the scroll view
    // clamps it there), so the first stage is in view.
    void FocusFirstStage();
    // Destroys every stage button (they go at the end of the frame).
    void ClearStage();
};
