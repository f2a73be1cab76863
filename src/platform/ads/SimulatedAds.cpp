/*
 * Runs simulated ads from a map of records, a clock that only update() advances, at most one
 * full-screen card, and a queue of events. The ad objects the game holds carry just an id and
 * forward their calls here. A load has its outcome fixed when it starts, falls due on the clock,
 * and is completed by update(), which then delivers the event. Showing, closing and releasing
 * change state at once but queue their events, so listeners run from update() alone. Queued ad
 * events look their record up by id on delivery, so those of a destroyed ad are dropped.
 */
#include "platform/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads/TestAdLayout.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
    }
    return "ad";
}

// Replaces each bad field with its default and leaves the others. The range tests are written as
// negated "is good" conditions, so NaN and infinity fail them too.
SimulatedAdsConfig checked(SimulatedAdsConfig c) {
    const SimulatedAdsConfig d;
    if (!(std::isfinite(c.loadDelaySeconds) && c.loadDelaySeconds >= 0.0f)) {
        Log::error("ads config: loadDelaySeconds ", c.loadDelaySeconds, " is not valid (0 or more seconds); using ",
                   d.loadDelaySeconds);
        c.loadDelaySeconds = d.loadDelaySeconds;
    }
    if (!(std::isfinite(c.rewardedVideoSeconds) && c.rewardedVideoSeconds > 0.0f)) {
        Log::error("ads config: rewardedVideoSeconds ", c.rewardedVideoSeconds,
                   " is not valid (more than 0 seconds); using ", d.rewardedVideoSeconds);
        c.rewardedVideoSeconds = d.rewardedVideoSeconds;
    }
    if (!c.fill.valid()) {
        Log::error("ads config: fill probability ", c.fill.probability, " is not valid (0 to 1); using ",
                   d.fill.toString());
        c.fill = d.fill;
    }
    return c;
}
}  // namespace

// What the provider knows of one ad. The events live in the ad object the game
// holds; the record points at them and is erased before that object goes.
struct SimulatedAds::Record {
    AdFormat format = AdFormat::Banner;
    std::string unitId;  // the rewarded video's is that of its last load
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loading = false;
    // Cleared by show() for full-screen ads, which are used up; a banner keeps it through later
    // loads, even failed ones.
    bool loaded = false;
    bool shown = false;  // banner: the game wants it on screen
    // On the now_ clock, as is the card's rewardAt, so update() can sort both kinds of timer
    // together.
    double loadDueAt = 0.0;
    std::uint64_t loadOrder = 0;
    // Decided in startLoad(), not when the load falls due.
    bool loadFills = false;
    std::string loadError;
    AdEvent<>* onLoaded = nullptr;
    AdEvent<const AdLoadError&>* onFailedToLoad = nullptr;
    AdEvent<>* onClosed = nullptr;
    AdEvent<const AdReward&>* onRewarded = nullptr;
    std::function<void()> detach;  // cuts the game-held object loose when the provider goes first
};

// A handle on one banner record. A null sdk_ means that destroy() has run or that the provider
// went first; either way calls do nothing but log a warning.
class SimulatedAds::Banner final : public BannerView {
public:
    explicit Banner(SimulatedAds& sdk) : sdk_(&sdk) {}
    ~Banner() override { destroy(); }
    void loadAd(const AdRequest&) override {
        if (usable("loadAd")) sdk_->startLoad(id_, std::nullopt);
    }
    void show() override {
        if (usable("show")) sdk_->setBannerShown(id_, true);
    }
    void hide() override {
        if (usable("hide")) sdk_->setBannerShown(id_, false);
    }
    void destroy() override {
        // Clearing sdk_ makes a second destroy() harmless, which matters because the destructor
        // calls it again after an explicit one.
        if (sdk_) sdk_->release(id_);
        sdk_ = nullptr;
    }

    SimulatedAds* sdk_;
    std::uint64_t id_ = 0;

private:
    bool usable(const char* call) const {
        if (sdk_) return true;
        Log::warning("ads: ", call, "() on a destroyed banner does nothing");
        return false;
    }
};

// Same lifetime rules as Banner, but show() puts up the shared card and can be refused, where a
// banner's show() just sets a flag.
class SimulatedAds::Interstitial final : public InterstitialAd {
public:
    explicit Interstitial(SimulatedAds& sdk) : sdk_(&sdk) {}
    ~Interstitial() override { destroy(); }
    void loadAd(const AdRequest&) override {
        if (usable("loadAd")) sdk_->startLoad(id_, std::nullopt);
    }
    bool isLoaded() const override { return sdk_ && sdk_->isLoaded(id_); }
    void show() override {
        if (usable("show")) sdk_->show(id_);
    }
    void destroy() override {
        if (sdk_) sdk_->release(id_);
        sdk_ = nullptr;
    }

    SimulatedAds* sdk_;
    std::uint64_t id_ = 0;

private:
    bool usable(const char* call) const {
        if (sdk_) return true;
        Log::warning("ads: ", call, "() on a destroyed interstitial does nothing");
        return false;
    }
};

// Owned by the provider, so it can hold a plain reference and needs neither release() nor a detach
// hook.
class SimulatedAds::RewardedVideo final : public RewardBasedVideoAd {
public:
    explicit RewardedVideo(SimulatedAds& sdk) : sdk_(sdk) {}
    void loadAd(const AdRequest&, std::string_view adUnitId) override { sdk_.startLoad(id_, adUnitId); }
    bool isLoaded() const override { return sdk_.isLoaded(id_); }
    void show() override { sdk_.show(id_); }

    SimulatedAds& sdk_;
    std::uint64_t id_ = 0;
};

// config_ is declared before random_, so the seed is read from the checked config. The rewarded
// video's record is added here and stays until the provider goes.
SimulatedAds::SimulatedAds(const SimulatedAdsConfig& config)
    : config_(checked(config)), random_(config_.seed), rewarded_(std::make_unique<RewardedVideo>(*this)) {
    Record r;
    r.format = AdFormat::RewardedVideo;
    r.onLoaded = &rewarded_->onLoaded;
    r.onFailedToLoad = &rewarded_->onFailedToLoad;
    r.onClosed = &rewarded_->onClosed;
    r.onRewarded = &rewarded_->onRewarded;
    rewarded_->id_ = addRecord(std::move(r));
}

// Ad objects may still be alive here. Clearing their sdk_ keeps their own destructors from calling
// release() on a dead provider.
SimulatedAds::~SimulatedAds() {
    for (auto& [id, r] : records_)
        if (r.detach) r.detach();
}

std::unique_ptr<BannerView> SimulatedAds::createBanner(std::string_view adUnitId, AdSize size, AdPosition position) {
    if (adUnitId.empty()) Log::error("ads: banner created with an empty ad unit id; its loads will fail");
    auto banner = std::make_unique<Banner>(*this);
    Record r;
    r.format = AdFormat::Banner;
    r.unitId = std::string(adUnitId);
    r.size = size;
    r.position = position;
    r.onLoaded = &banner->onLoaded;
    r.onFailedToLoad = &banner->onFailedToLoad;
    // The raw pointer stays good as long as the record does: the banner's destructor releases the
    // record before the object is gone.
    r.detach = [b = banner.get()] { b->sdk_ = nullptr; };
    banner->id_ = addRecord(std::move(r));
    return banner;
}

std::unique_ptr<InterstitialAd> SimulatedAds::createInterstitial(std::string_view adUnitId) {
    if (adUnitId.empty()) Log::error("ads: interstitial created with an empty ad unit id; its loads will fail");
    auto ad = std::make_unique<Interstitial>(*this);
    Record r;
    r.format = AdFormat::Interstitial;
    r.unitId = std::string(adUnitId);
    r.onLoaded = &ad->onLoaded;
    r.onFailedToLoad = &ad->onFailedToLoad;
    r.onClosed = &ad->onClosed;
    r.detach = [a = ad.get()] { a->sdk_ = nullptr; };
    ad->id_ = addRecord(std::move(r));
    return ad;
}

RewardBasedVideoAd& SimulatedAds::rewardBasedVideo() { return *rewarded_; }

// Works in three steps: advance the clock, turn due timers into queued events, deliver the queue.
// Events from calls made since the last update() are already queued and so come before those of
// this step's timers.
void SimulatedAds::update(float unscaledSeconds) {
    if (delivering_) {
        Log::warning("ads: update() called from inside an ad event is ignored");
        return;
    }
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    now_ += unscaledSeconds;

    // Timers that fell due in this step fire in the order they fell due, so a
    // long step gives the same order of events as many short ones.
    struct Due {
        double at;
        std::uint64_t order;
        std::uint64_t id;
        bool reward;
    };
    // Holds ids and times rather than records. The rewardEarned test lets a card pay once, though
    // rewardAt stays in the past while the end card waits.
    std::vector<Due> due;
    for (const auto& [id, r] : records_)
        if (r.loading && r.loadDueAt <= now_) due.push_back({r.loadDueAt, r.loadOrder, id, false});
    if (card_ && card_->format == AdFormat::RewardedVideo && !card_->rewardEarned && card_->rewardAt <= now_)
        due.push_back({card_->rewardAt, card_->order, card_->adId, true});
    // Loads due at 1.0 and 1.5 both fire in a step from 0 to 2, the 1.0 one first. Equal times
    // fall back to `order`, which loads and cards draw from one counter, so the earlier started
    // wins.
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (const Due& d : due) {
        if (!d.reward) {
            completeLoad(d.id);
            continue;
        }
        // card_ is still set: no listener runs in this loop, and completeLoad() only posts.
        card_->rewardEarned = true;
        post([this, id = d.id, reward = config_.reward] {
            if (Record* r = find(id)) r->onRewarded->invoke(reward);
        });
    }

    // Only what was queued before delivery starts: a listener that shows or
    // loads again cannot keep this loop going within one frame.
    struct Delivering {
        // Resetting the flag in a destructor clears it even if a listener throws; otherwise later
        // updates would be ignored.
        bool& flag;
        explicit Delivering(bool& f) : flag(f) { flag = true; }
        ~Delivering() { flag = false; }
    } guard(delivering_);
    std::deque<std::function<void()>> batch;
    // Swapping also keeps the loop valid: a listener's post() grows queue_, not the deque being
    // walked.
    batch.swap(queue_);
    for (auto& event : batch) event();
}

bool SimulatedAds::fullScreenAdShowing() const { return card_.has_value(); }

// While a card is up the press is taken whether or not it hits the close button, and even if the
// window size is invalid, so nothing reaches the game behind it.
bool SimulatedAds::handlePointerPress(Vec2 windowPos, Vec2 windowSize) {
    bool window = TestAdLayout::validWindow(windowSize);
    if (card_) {
        if (window && TestAdLayout::closeButtonRect(windowSize).contains(windowPos)) closeCard();
        return true;
    }
    if (!window) return false;
    for (const auto& [id, r] : records_) {
        if (r.format == AdFormat::Banner && r.loaded && r.shown &&
            TestAdLayout::bannerRect(r.size, r.position, windowSize).contains(windowPos)) {
            Log::debug("ads: test banner '", r.unitId, "' tapped");
            return true;
        }
    }
    return false;
}

// Banners go in by creation order and the card last, which puts it on top.
std::vector<AdDrawItem> SimulatedAds::drawItems(Vec2 windowSize) const {
    std::vector<AdDrawItem> items;
    if (!TestAdLayout::validWindow(windowSize)) return items;
    for (const auto& [id, r] : records_)
        if (r.format == AdFormat::Banner && r.loaded && r.shown)
            TestAdLayout::appendBanner(items, r.size, r.position, windowSize);
    if (card_) {
        if (card_->format == AdFormat::RewardedVideo)
            TestAdLayout::appendRewardedCard(items, rewardSecondsLeft(), windowSize);
        else
            TestAdLayout::appendInterstitialCard(items, windowSize);
    }
    return items;
}

void SimulatedAds::setFill(FillRate fill) {
    if (!fill.valid()) {
        Log::error("ads: fill probability ", fill.probability, " is not valid (0 to 1); fill stays ",
                   config_.fill.toString());
        return;
    }
    // Loads under way keep their outcome, since startLoad() has already drawn it.
    config_.fill = fill;
}

bool SimulatedAds::closeFullScreenAd() {
    if (!card_) return false;
    closeCard();
    return true;
}

std::optional<AdFormat> SimulatedAds::fullScreenFormat() const {
    if (!card_) return std::nullopt;
    return card_->format;
}

// With rewardAt 12.0 and the clock at 9.5 this gives 2.5. An interstitial's card also has a
// rewardAt, hence the format test.
float SimulatedAds::rewardSecondsLeft() const {
    if (!card_ || card_->format != AdFormat::RewardedVideo || card_->rewardEarned) return 0.0f;
    return static_cast<float>(std::max(0.0, card_->rewardAt - now_));
}

bool SimulatedAds::bannerVisible() const {
    for (const auto& [id, r] : records_)
        if (r.format == AdFormat::Banner && r.loaded && r.shown) return true;
    return false;
}

std::size_t SimulatedAds::loadsInFlight() const {
    std::size_t n = 0;
    for (const auto& [id, r] : records_)
        if (r.loading) ++n;
    return n;
}

SimulatedAds::Record* SimulatedAds::find(std::uint64_t id) {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

const SimulatedAds::Record* SimulatedAds::find(std::uint64_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

// Ids only count up and are not reused, so a queued event for a released ad can't reach a newer
// one.
std::uint64_t SimulatedAds::addRecord(Record record) {
    std::uint64_t id = nextId_++;
    records_.emplace(id, std::move(record));
    return id;
}

// `unitId` is given only by the rewarded video, whose unit may change with each load; the other
// formats pass none and keep the one from creation.
void SimulatedAds::startLoad(std::uint64_t id, std::optional<std::string_view> unitId) {
    Record* r = find(id);
    if (!r) return;
    if (r->loading) {
        Log::debug("ads: ", formatName(r->format), " is loading already; loadAd() waits for that load");
        return;
    }
    // A loaded banner goes on, which is its refresh: `loaded` stays true, so the old ad remains on
    // screen meanwhile.
    if (r->loaded && r->format != AdFormat::Banner) {
        Log::debug("ads: ", formatName(r->format), " is loaded already; loadAd() does nothing");
        return;
    }
    if (unitId) r->unitId = std::string(*unitId);
    r->loading = true;
    // Even with a delay of 0 the load completes in the next update(), not inside this call.
    r->loadDueAt = now_ + config_.loadDelaySeconds;
    r->loadOrder = nextOrder_++;
    if (r->unitId.empty()) {
        // Fails like a real request would: later, through the failed event. No
        // draw, so a bad id does not shift the outcomes of the other loads.
        Log::error("ads: ", formatName(r->format), " load with an empty ad unit id will fail");
        r->loadFills = false;
        r->loadError = "ad unit id is empty";
        return;
    }
    // Drawn at the start, so the random sequence follows the order of loadAd() calls and not the
    // order in which loads finish.
    r->loadFills = drawFill();
    r->loadError = r->loadFills ? "" : "no fill";
}

// Called by update() before delivery, so the event posted here goes out in the same update(). A
// failure leaves `loaded` alone, which is how a banner keeps its old ad.
void SimulatedAds::completeLoad(std::uint64_t id) {
    Record* r = find(id);
    if (!r) return;
    r->loading = false;
    if (r->loadFills) {
        r->loaded = true;
        Log::debug("ads: ", formatName(r->format), " '", r->unitId, "' loaded");
        post([this, id] {
            if (Record* rec = find(id)) rec->onLoaded->invoke();
        });
        return;
    }
    Log::info("ads: ", formatName(r->format), " '", r->unitId, "' failed to load: ", r->loadError);
    // The error is copied into the event because an earlier listener in the same batch may start a
    // new load and overwrite loadError.
    post([this, id, error = AdLoadError{r->loadError}] {
        if (Record* rec = find(id)) rec->onFailedToLoad->invoke(error);
    });
}

// Both refusals come before `loaded` is cleared, so an ad turned away because another is on screen
// can still be shown later.
void SimulatedAds::show(std::uint64_t id) {
    Record* r = find(id);
    if (!r) return;
    if (!r->loaded) {
        Log::debug("ads: ", formatName(r->format), " '", r->unitId, "' is not loaded; show() does nothing");
        return;
    }
    if (card_) {
        Log::warning("ads: a full-screen ad is on screen; show() of the ", formatName(r->format), " does nothing");
        return;
    }
    r->loaded = false;
    Card card;
    card.adId = id;
    card.format = r->format;
    // Set for interstitials too, where it has no effect: update() and rewardSecondsLeft() check
    // the format first.
    card.rewardAt = now_ + config_.rewardedVideoSeconds;
    card.order = nextOrder_++;
    card_ = card;
    post([this] { onFullScreenBegin.invoke(); });
}

void SimulatedAds::setBannerShown(std::uint64_t id, bool shown) {
    if (Record* r = find(id)) r->shown = shown;
}

bool SimulatedAds::isLoaded(std::uint64_t id) const {
    const Record* r = find(id);
    return r && r->loaded;
}

// Erasing the record silences the ad's own queued events. The full-screen begin and end events
// don't look up a record, so they are still delivered.
void SimulatedAds::release(std::uint64_t id) {
    if (card_ && card_->adId == id) {
        // Gone without a close: the app still gets its end, or the game's audio would stay held.
        card_.reset();
        post([this] { onFullScreenEnd.invoke(); });
    }
    records_.erase(id);
}

// Needs a card on screen; both callers check. With card_ cleared, update() finds no reward timer,
// so a video closed early can't pay.
void SimulatedAds::closeCard() {
    std::uint64_t id = card_->adId;
    card_.reset();
    post([this, id] {
        if (Record* r = find(id)) r->onClosed->invoke();
    });
    // Posted after onClosed, so the ad's listeners hear of the close before the app is told the
    // screen is free.
    post([this] { onFullScreenEnd.invoke(); });
}

// Only the Probability kind advances the generator; loads under Always or Never leave the sequence
// where it was.
bool SimulatedAds::drawFill() {
    switch (config_.fill.kind) {
        case FillRate::Kind::Always:
            return true;
        case FillRate::Kind::Never:
            return false;
        case FillRate::Kind::Probability:
            break;
    }
    // From the raw 32-bit output rather than a std distribution, whose
    // algorithm differs between standard libraries: runs stay bit-identical.
    double u = static_cast<double>(random_() & 0xFFFFFFFFu) * (1.0 / 4294967296.0);
    // u lies in [0, 1), so a probability of 1 fills every time and 0 not once. At 0.7, a raw
    // 0x80000000 gives 0.5 and fills, while 0xC0000000 gives 0.75 and does not.
    return u < config_.fill.probability;
}

// Only stores the event, which is why ad calls return before any listener has heard of them.
void SimulatedAds::post(std::function<void()> event) { queue_.push_back(std::move(event)); }

}  // namespace engine
