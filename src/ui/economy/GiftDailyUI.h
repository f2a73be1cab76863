#pragma once
// One prize card of the daily spin: its icon and label show the prize it
// carries. SpinUI creates one per flying card from a template and Inits it;
// the window's preview card is one too. Main thread only.
#include "data/GiftDailyInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

class GiftDailyUI : public engine::Component {
    ENGINE_COMPONENT(GiftDailyUI)
public:
    static void describe(engine::ClassBuilder<GiftDailyUI>& c);

    // Authored: the icon image and the label; either may be unset (logged once, at Init).
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtName;
    // The prize this card shows; set by Init.
    GiftDailyInfo rewardInfo;

    // Keeps `info`, shows its icon as the icon's override sprite and its
    // nameGift as the label.
    void Init(GiftDailyInfo info);
};
