#pragma once
// A game scene whose ads SDK is the fixture's simulated one seen through a
// recorder, so tests can check which ads the manager creates, in what order
// and with which ad units, and a manager built from content/scene/ads.json.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "game/GameFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"

namespace adstest {

// Forwards everything to another SDK and notes each ad the game creates.
class RecordingAds final : public engine::AdsSdk {
public:
    explicit RecordingAds(engine::AdsSdk& inner) : inner_(inner) {}

    std::unique_ptr<engine::BannerView> createBanner(std::string_view adUnitId, engine::AdSize size,
                                                     engine::AdPosition position) override {
        calls.push_back("banner " + std::string(adUnitId) + (size.smart ? " smart" : " fixed") +
                        (position == engine::AdPosition::Bottom ? " bottom" : " top"));
        return inner_.createBanner(adUnitId, size, position);
    }
    std::unique_ptr<engine::InterstitialAd> createInterstitial(std::string_view adUnitId) override {
        calls.push_back("interstitial " + std::string(adUnitId));
        return inner_.createInterstitial(adUnitId);
    }
    engine::RewardBasedVideoAd& rewardBasedVideo() override {
        calls.push_back("rewarded video");
        return inner_.rewardBasedVideo();
    }
    void update(float s) override { inner_.update(s); }
    bool fullScreenAdShowing() const override { return inner_.fullScreenAdShowing(); }
    bool handlePointerPress(engine::Vec2 p, engine::Vec2 w) override { return inner_.handlePointerPress(p, w); }
    std::vector<engine::AdDrawItem> drawItems(engine::Vec2 w) const override { return inner_.drawItems(w); }

    std::vector<std::string> calls;

private:
    engine::AdsSdk& inner_;
};

class AdsFixture : public gametest::GameFixture {
protected:
    // As GameFixture, with the recorder in front of the simulated ads.
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setPrinting(false);  // several cases provoke errors on purpose
        scene = std::make_unique<engine::Scene>();
        templates =
            &scene->addSystem(std::make_unique<engine::TemplateLibrary>(engine::ContentFolder(VESTRO_BUILT_CONTENT)));
        scene->addSystem(
            std::make_unique<engine::AnimatorControllerLibrary>(engine::ContentFolder(VESTRO_BUILT_CONTENT)));
        services = &scene->addSystem(std::make_unique<engine::Services>(prefs, audio, recorder, input, *templates));
    }
    void TearDown() override {
        gametest::GameFixture::TearDown();
        engine::Log::setPrinting(true);
    }

    // A manager from the scene's own ads template; null (with a test failure)
    // if the template does not build.
    AdmobManager* makeManager(engine::Transform* parent = nullptr) {
        std::string error;
        auto tpl = templates->load("scene/ads.json", error);
        EXPECT_TRUE(tpl) << error;
        if (!tpl) return nullptr;
        engine::GameObject* root = tpl->instantiate(*scene, {0, 0}, parent);
        EXPECT_NE(root, nullptr);
        auto* manager = root ? root->getComponent<AdmobManager>() : nullptr;
        EXPECT_NE(manager, nullptr);
        return manager;
    }

    // A manager made in code; `setup` fills its fields before it is created.
    template <class F>
    AdmobManager* makeManagerWith(F setup) {
        auto& obj = scene->createObject("Ads", nullptr, false);
        auto& manager = obj.addComponent<AdmobManager>();
        setup(manager);
        obj.setActive(true);
        return &manager;
    }

    float loadDelay() const { return ads.config().loadDelaySeconds; }
    float videoLength() const { return ads.config().rewardedVideoSeconds; }

    RecordingAds recorder{ads};
};

}  // namespace adstest
