#pragma once
// The daily spin window, opened over the main menu (it activates the
// "SpinUI" object) and closed by its own close button; not a slot of the
// screen list.
//
// Each showing grants one spin when today's day of the month differs from
// the saved "lastplay" (only the day number is compared, so the 5th of two
// months counts as one day). Spins are saved under "countspin". A spin draws
// the prize at once, then sends n cards (n = roundSpin rounded down to even,
// at least 2) from startPos one after another: the filler cards fly to
// endPos and vanish, the last one carries the prize to finishPos. When it
// lands, the prize's coins are added to the saved balance and the gold popup
// shows "+ <coins>".
//
// Timing, game time: with h = n / 2 each card flies d = timeSpin / h
// seconds, card i leaves i * d / 2 seconds after the tap, so the prize lands
// (n - 1) * d / 2 + d seconds after it (7/3 s with the defaults).
//
// The catalogue comes from the scene (Data::Catalogue); listGift is its
// spinGifts taken at creation, and may be replaced before a spin. Main
// thread only.
#include <memory>
#include <vector>

#include "data/CreateWoldData.h"
#include "data/GiftDailyInfo.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

class GiftDailyUI;

class SpinUI : public Vestro::Game::UI::UICore {
    ENGINE_COMPONENT(SpinUI)
public:
    static void describe(engine::ClassBuilder<SpinUI>& c);

    std::shared_ptr<CreateWoldData> Data;  // the scene's catalogue, taken when created
    std::vector<GiftDailyInfo> listGift;   // the prizes; Data->spinGifts at creation
    float timeSpin = 2.0f;                 // seconds, see the timing above
    int roundSpin = 6;                     // cards per spin; odd counts round down, below 2 counts as 2
    // Markers (world positions are read at each spin) and the cards' parent.
    engine::Handle<engine::GameObject> startPos;
    engine::Handle<engine::GameObject> endPos;
    engine::Handle<engine::GameObject> finishPos;
    engine::Handle<engine::GameObject> tfParent;
    engine::TemplateRef gift;               // one card; its root carries a GiftDailyUI
    engine::Handle<GiftDailyUI> showGift;   // the preview card, hidden by the first spin
    engine::Handle<engine::Text> txtGold;   // the popup's amount; its parent is the popup
    engine::Handle<engine::Text> txtCount;  // the saved spin count, refreshed every frame
    bool isSpinning = false;
    int countSpinAvaiable = 0;  // in memory; loaded at each showing

    // Grants today's spin if not yet granted (with its alert); always flushes.
    void CheckRewardSpin();
    // Click sound, then one spin: "Not enough Spin Count" with no spins;
    // nothing during a spin or with an empty prize list (logged).
    void Spin();
    // The popup: the end sound, "+ <goldPlus>", a pop from scale 0 to 1.
    void ShowGold(int goldPlus);
    // Clears the cards and hides the window; nothing while spinning.
    void Close();
    // Destroys every card under tfParent (at the end of the frame).
    void ClearItem();
    // Test control: stores 10 spins (the window uses them from its next showing).
    void AddSpinTest();

    // The cards one spin sends (roundSpin rounded down to even, at least 2).
    int cardCount() const;
    // The card showing the prize of the running or last spin, or nullptr.
    GiftDailyUI* prizeCard() const { return prizeCard_.get(); }

    void onCreated() override;
    void onShown() override;
    void onFrame() override;

    // The bound buttons; either may be unset (logged).
    engine::Handle<engine::Button> btnSpin;
    engine::Handle<engine::Button> btnClose;

private:
    void landPrize(const GiftDailyInfo& prize);
    engine::GameObject* popup() const;

    engine::Handle<GiftDailyUI> prizeCard_;
};
