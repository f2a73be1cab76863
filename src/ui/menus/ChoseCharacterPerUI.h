#pragma once
// The character list and the large view of the character selection screen.
//
// The list entries are built from `characterUIPerfabs` as the only children
// of this object (a layout group on it places them). An entry's root has an
// Image (set to the character's SpriteAvatar) and a Button; its first child
// is the lock mark, shown unless the store holds 1 under the character's
// Name. Optional decorations found by name: a "Name" Text, a "Lock/Price"
// Text (the price), an "Owned" child shown for owned characters. Each
// entry's tap action is chosen when the list is built: ShowCharacter for an
// owned character, OnClickLockCharacter (the purchase dialog) otherwise.
//
// Characters are GameController's character list (CharacterController),
// their records read from each template's VestroFirst `info`. Showing a
// character makes it GameController::currPlayerIndex, slides the large
// picture in from the left and then punches the Play button. Main thread only.
#include <optional>
#include <vector>

#include "data/CharacterInfor.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class ChoseCharacterPerUI : public engine::Component {
    ENGINE_COMPONENT(ChoseCharacterPerUI)
public:
    static void describe(engine::ClassBuilder<ChoseCharacterPerUI>& c);

    engine::TemplateRef characterUIPerfabs;            // one list entry
    engine::Handle<engine::Image> characterShowImage;  // the large picture
    engine::Handle<engine::Button> buttonPlay;
    float timeFlyIconCharacter = 0.45f;  // seconds of the picture's slide-in
    float timeEffButton = 0.5f;          // seconds of the Play button's punch
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtNameSkill;
    engine::Handle<engine::Text> txtCurrGold;
    engine::Handle<engine::Text> txtCurrWorldStar;
    engine::Handle<engine::Text> txtInfo;
    engine::Handle<engine::Image> imgSkillIcon;  // optional: the skill's icon

    // Where the picture slides from and to (anchored position, canvas units).
    static constexpr engine::Vec2 kPictureFrom{-1200.0f, 0.0f};
    static constexpr engine::Vec2 kPictureTo{-440.0f, 0.0f};

    // Hides Play and the picture, builds one entry per character, then shows
    // character 0 (always, even if it was on show before).
    void CreateCharacterUI();
    // Destroys every entry (at the end of the frame).
    void ClearCharacterUI();
    // Shows character `index`; nothing when it is already on show or out of
    // the list (logged).
    void ShowCharacter(int index);
    // The purchase dialog for a locked character.
    void OnClickLockCharacter(Data::CharacterInfor character);

    // The character records in list order, read from the templates now; an
    // entry is empty (logged) where a template cannot be read.
    std::vector<std::optional<Data::CharacterInfor>> characterRecords();
    // The index on show, -1 for none.
    int shownCharacter() const { return currChar; }

    void onHidden() override;

private:
    void buyCharacter(const Data::CharacterInfor& character);
    void fillTexts(const Data::CharacterInfor& info);

    int currChar = -1;
    // Read at each build of the list, so that the list and the view agree.
    std::vector<std::optional<Data::CharacterInfor>> records_;
};

}  // namespace Vestro::Game::UI
