/*
 * Runs the daily spin: grants a spin on a new day, spends one per Spin, flies a row of cards past
 * and pays out when the last one lands. The prize is drawn before a card moves, so the flight only
 * presents it; the last card's completion leads through landPrize to ShowGold. isSpinning spans
 * that time and holds off both another spin and Close. Spin relies on countSpinAvaiable, which
 * CheckRewardSpin loads from prefs, so onShown has to come first.
 */
#include "ui/economy/SpinUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/AlertMessages.h"
#include "data/Catalogue.h"
#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sound/SoundName.h"
#include "ui/economy/GiftDailyUI.h"
#include "ui/level/AlertUIPanel.h"

using engine::Log;

ENGINE_REGISTER_COMPONENT(SpinUI, Vestro::Game::UI::UICore);

namespace {
void alertOk(const char* text) {
    if (auto* alert = AlertUIPanel::GetInstance())
        alert->ShowText(text, nullptr, false);
    else
        Log::warning("SpinUI: no alert dialog for \"", text, "\"");
}
}  // namespace

void SpinUI::describe(engine::ClassBuilder<SpinUI>& c) {
    c.field("timeSpin", &SpinUI::timeSpin)
        .field("roundSpin", &SpinUI::roundSpin)
        .field("startPos", &SpinUI::startPos)
        .field("endPos", &SpinUI::endPos)
        .field("finishPos", &SpinUI::finishPos)
        .field("tfParent", &SpinUI::tfParent)
        .field("gift", &SpinUI::gift)
        .field("showGift", &SpinUI::showGift)
        .field("txtGold", &SpinUI::txtGold)
        .field("txtCount", &SpinUI::txtCount)
        .field("btnSpin", &SpinUI::btnSpin)
        .field("btnClose", &SpinUI::btnClose)
        .method("Spin", &SpinUI::Spin)
        .method("Close", &SpinUI::Close)
        .method("ClearItem", &SpinUI::ClearItem)
        .method("AddSpinTest", &SpinUI::AddSpinTest)
        .method("CheckRewardSpin", &SpinUI::CheckRewardSpin);
}

void SpinUI::onCreated() {
    // A Data that is already set wins over the scene's catalogue. The gifts are copied, so later
    // draws use this list.
    if (!Data) Data = Vestro::Game::Data::Catalogue::of(scene());
    if (Data) listGift = Data->spinGifts;
    // Only warns; the field keeps its value and cardCount does the clamping.
    if (roundSpin < 2)
        Log::warning("SpinUI '", gameObject().name(), "': field 'roundSpin' is ", roundSpin,
                     "; a spin needs at least 2 cards, so it sends 2");
    engine::Handle<SpinUI> self(this);
    // Each button is bound on its own, so a missing one is logged and the other still works. The
    // click holds a handle and does nothing once this window is gone.
    auto bind = [&](engine::Handle<engine::Button>& button, const char* field, void (SpinUI::*fn)()) {
        if (!button) {
            Log::error("SpinUI '", gameObject().name(), "': field '", field, "' is not set");
            return;
        }
        button->onClick.add([self, fn] {
            if (self) ((*self).*fn)();
        });
    };
    bind(btnSpin, "btnSpin", &SpinUI::Spin);
    bind(btnClose, "btnClose", &SpinUI::Close);
}

// The popup is the label's parent, so what surrounds the text shows and hides with it; a label
// without a parent is its own popup. Null means txtGold is unset.
engine::GameObject* SpinUI::popup() const {
    engine::Text* text = txtGold.get();
    if (!text) return nullptr;
    engine::Transform* parent = text->transform().parent();
    return parent ? &parent->gameObject() : &text->gameObject();
}

void SpinUI::onShown() {
    if (auto* p = popup()) p->setActive(false);
    // The last gift of the list serves as the preview; an empty list leaves the card as it was,
    // since back() needs an element.
    if (auto* preview = showGift.get(); preview && !listGift.empty()) preview->Init(listGift.back());
    CheckRewardSpin();
}

void SpinUI::onFrame() {
    if (auto* count = txtCount.get())
        count->setText(std::to_string(engine::Services::of(scene()).prefs().getInt(PrefsKey::Count_Spin, 0)));
}

void SpinUI::CheckRewardSpin() {
    auto& prefs = engine::Services::of(scene()).prefs();
    const int day = scene().time().today().day;
    countSpinAvaiable = prefs.getInt(PrefsKey::Count_Spin, 0);
    // Tests for a different day, not for elapsed days, so a gap earns one spin. With 2 spins left,
    // 14 saved and today 17, the count becomes 3 and 17 is saved; showing the window again that
    // day grants nothing. An absent Last_Play reads as 0.
    if (day != prefs.getInt(PrefsKey::Last_Play, 0)) {
        alertOk(AlertMessages::kRewardOneSpinPerDay);
        ++countSpinAvaiable;
        prefs.setInt(PrefsKey::Count_Spin, countSpinAvaiable);
        prefs.setInt(PrefsKey::Last_Play, day);
    }
    prefs.flush();
}

// Rounds down to an even number, at least 2: 7 gives 6, and 1, 0 or a negative value gives 2. Half
// of it is therefore never 0, which the division in Spin needs.
int SpinUI::cardCount() const { return 2 * std::max(roundSpin / 2, 1); }

void SpinUI::Spin() {
    PlaySoundClick();
    if (countSpinAvaiable <= 0) {
        alertOk(AlertMessages::kNotEnoughSpinCount);
        return;
    }
    if (isSpinning) return;
    // Checked before a spin is spent: with no prize nothing could land.
    if (listGift.empty() || !gift || !tfParent || !startPos || !endPos || !finishPos ||
        !scene().system<engine::TweenSystem>()) {
        Log::error("SpinUI '", gameObject().name(),
                   "': cannot spin without prizes, the card template 'gift' and the markers "
                   "'startPos', 'endPos', 'finishPos' and 'tfParent'");
        return;
    }
    if (auto* preview = showGift.get(); preview && preview->gameObject().activeSelf())
        preview->gameObject().setActive(false);

    auto& prefs = engine::Services::of(scene()).prefs();
    // Spent and flushed before the flight starts, so a spin that is cut short by leaving the game
    // stays spent.
    --countSpinAvaiable;
    prefs.setInt(PrefsKey::Count_Spin, countSpinAvaiable);
    prefs.flush();

    isSpinning = true;
    if (auto* p = popup()) p->setActive(false);
    PlayUISound(SoundName::SOUND_SPIN_PLAY);
    // The prize card of the last spin is still lying at finishPos. Clearing must precede the loop
    // below, whose cards become children of the same tfParent.
    ClearItem();

    auto& random = scene().random();
    const int prizes = static_cast<int>(listGift.size());
    // Used directly as an index, so it relies on range leaving out its upper bound: 8 prizes need
    // 0 to 7.
    const int idReward = random.range(0, prizes);
    const int h = cardCount() / 2;
    const int n = 2 * h;
    // One flight takes d and a new card leaves every d / 2. With timeSpin 4 and 10 cards, h is 5
    // and d is 0.8; the last card leaves at 9 * 0.4 = 3.6 and lands at 4.4, half a flight after
    // timeSpin. A negative timeSpin counts as 0.
    const float d = std::max(timeSpin, 0.0f) / static_cast<float>(h);
    const engine::Vec2 from = startPos->transform().position();
    const engine::Vec2 toEnd = endPos->transform().position();
    const engine::Vec2 toFinish = finishPos->transform().position();
    engine::TweenSystem* tweens = scene().system<engine::TweenSystem>();
    engine::Handle<SpinUI> self(this);

    for (int i = 0; i < n; ++i) {
        engine::GameObject* card = gift->instantiate(scene(), from, &tfParent->transform());
        GiftDailyUI* ui = card ? card->getComponent<GiftDailyUI>() : nullptr;
        if (!ui) {
            // Without the prize card the spin could never end.
            Log::error("SpinUI '", gameObject().name(), "': the card template '", gift.path,
                       "' did not build a GiftDailyUI; the spin is called off");
            if (card) scene().destroy(*card);
            // The payout callback belongs to the last card alone and is attached after this check,
            // so no prize is pending here and the flag has to be cleared by hand.
            isSpinning = false;
            ClearItem();
            // Nothing can be won, so the spin is given back.
            ++countSpinAvaiable;
            prefs.setInt(PrefsKey::Count_Spin, countSpinAvaiable);
            prefs.flush();
            return;
        }
        card->transform().setRotation(0.0f);
        card->setActive(true);
        // The last card to leave carries the drawn prize and stays at finishPos; the others show
        // random gifts and are destroyed on reaching endPos.
        const bool isPrize = i == n - 1;
        const GiftDailyInfo& shown = isPrize ? listGift[static_cast<std::size_t>(idReward)]
                                             : listGift[static_cast<std::size_t>(random.range(0, prizes))];
        ui->Init(shown);
        auto& flight = tweens->move(card->transform(), isPrize ? toFinish : toEnd, d)
                           .ease(engine::Ease::Flash)
                           .delay(static_cast<float>(i) * d / 2.0f);
        if (isPrize) {
            prizeCard_ = ui;
            // shown refers into listGift, while the callback runs after Spin has returned, so it
            // carries its own copy and pays what the card displayed.
            GiftDailyInfo prize = shown;
            flight.onComplete([self, prize] {
                if (self) self->landPrize(prize);
            });
        } else {
            // ClearItem may destroy the card before it lands; the handle then reads as empty.
            engine::Handle<engine::GameObject> cardHandle(card);
            flight.onComplete([cardHandle] {
                if (auto* g = cardHandle.get()) g->scene().destroy(*g);
            });
        }
    }
}

void SpinUI::landPrize(const GiftDailyInfo& prize) {
    isSpinning = false;
    auto& prefs = engine::Services::of(scene()).prefs();
    // The limit is tested by subtraction, because the sum itself could overflow. With a balance of
    // 2147483600 and a reward of 100, the bound is 2147483547, so the result is 2147483647. The
    // rewardCoin > 0 test keeps a negative reward from overflowing the subtraction.
    const int balance = prefs.getInt(PrefsKey::Player_Coin, 0);
    // A saved balance near the int limit stays at the limit rather than wrapping.
    const int raised = prize.rewardCoin > 0 && balance > std::numeric_limits<int>::max() - prize.rewardCoin
                           ? std::numeric_limits<int>::max()
                           : balance + prize.rewardCoin;
    prefs.setInt(PrefsKey::Player_Coin, raised);
    // The spin was spent with a flush; the prize is kept as surely.
    prefs.flush();
    ShowGold(prize.rewardCoin);
}

void SpinUI::ShowGold(int goldPlus) {
    PlayUISound(SoundName::SOUND_SPIN_END);
    if (auto* text = txtGold.get()) text->setText("+ " + std::to_string(goldPlus));
    engine::GameObject* p = popup();
    if (!p) {
        Log::warning("SpinUI '", gameObject().name(), "': field 'txtGold' is not set; no gold popup");
        return;
    }
    auto* tweens = scene().system<engine::TweenSystem>();
    // Without tweens the popup appears at once, at whatever scale it has.
    if (!tweens) {
        p->setActive(true);
        return;
    }
    engine::Handle<engine::GameObject> pop(p);
    // Shrinks the popup to nothing while it is hidden and activates it only when that is done, so
    // it doesn't flash at full size before growing over 0.25. If it is gone by then, the chain
    // ends.
    tweens->scale(p->transform(), {0.0f, 0.0f}, 0.0f).onComplete([pop, tweens] {
        if (auto* g = pop.get()) {
            g->setActive(true);
            tweens->scale(g->transform(), {1.0f, 1.0f}, 0.25f);
        }
    });
}

void SpinUI::Close() {
    // Closing clears the cards, and the prize card's landing is what pays out and ends the spin,
    // so a close during the flight is ignored.
    if (isSpinning) return;
    ClearItem();
    gameObject().setActive(false);
}

void SpinUI::ClearItem() {
    engine::GameObject* parent = tfParent.get();
    if (!parent) return;
    engine::Transform& t = parent->transform();
    // Destroyed children keep their place until the frame ends, so the index can run forward.
    for (std::size_t i = 0; i < t.childCount(); ++i) scene().destroy(t.child(i).gameObject());
}

void SpinUI::AddSpinTest() {
    auto& prefs = engine::Services::of(scene()).prefs();
    // Stores 10 outright: a saved count of 3 becomes 10, not 13.
    prefs.setInt(PrefsKey::Count_Spin, 10);
    prefs.flush();
    alertOk(AlertMessages::kAddTestTenTimes);
}
