#include "diagnostics/ScriptConditions.h"

#include <optional>
#include <string>
#include <vector>

#include "golfer/RurevController.h"
#include "hole/SceneController.h"
#include "hole/common/TheBall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIImage.h"
#include "ui/IngameButtons.h"
#include "ui/InGameGui.h"
#include "ui/OpenCloseMenuButton.h"
#include "ui/StorySplashScreen.h"

using platform::InputScript;

namespace {

SceneController* CurrentHole() {
    return platform::Engine::Current() ? platform::FindObjectOfType<SceneController>() : nullptr;
}

bool Moving(const RurevController* golfer) {
    return golfer && golfer->rurevState == RurevController::RurevStates::MOVING;
}

// The object at a path of names ("InGameInterface/Hud/IngameButtons/Open"),
// the first part naming a root object.
platform::GameObject* FindByPath(const std::string& path) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine)
        return nullptr;
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (names.empty())
        return nullptr;
    for (const auto& object : engine->objects()) {
        if (!object || !object->IsAlive() || object->transform()->parent() || object->name != names.front())
            continue;
        platform::Transform* at = object->transform();
        for (size_t i = 1; at && i < names.size(); ++i) {
            platform::Transform* next = nullptr;
            // The first child of that name, as the names read top-down in the scene.
            for (platform::Transform* child : at->children())
                if (!next && child->gameObject()->name == names[i])
                    next = child;
            at = next;
        }
        if (at)
            return at->gameObject();
    }
    return nullptr;
}

// Where to tap an object once a player could: shown, and usable when it is a button.
std::optional<platform::Vector2> ClickPoint(const std::string& path) {
    platform::GameObject* object = FindByPath(path);
    if (!object || !object->activeInHierarchy())
        return std::nullopt;
    auto* rect = object->GetComponent<platform::RectTransform>();
    if (!rect)
        return std::nullopt;
    if (auto* button = object->GetComponent<platform::Selectable>(); button && !button->IsInteractable())
        return std::nullopt;
    return rect->screenRect().center();
}

bool Shown(const OpenCloseMenuButton* b) {
    return b && b->gameObject()->activeInHierarchy() && b->isOpen;
}

}  // namespace

ScriptConditions::ScriptConditions() {
    InputScript::SetObjectLocator(&ClickPoint);
    // The hole's row of buttons is out (its close button shown).
    InputScript::RegisterCondition("buttonsShown", [] {
        InGameGui* gui = InGameGui::instance.get();
        return gui && gui->ingameButtons && Shown(gui->ingameButtons->closeButton.get());
    });
    // The menu is open and the camera has arrived above the hole.
    InputScript::RegisterCondition("menuOpen", [] {
        InGameGui* gui = InGameGui::instance.get();
        return gui && gui->menuIsOpen && gui->menuButtons && Shown(gui->menuButtons->closeButton.get());
    });
    // The menu is closed and the camera is back over the hole.
    InputScript::RegisterCondition("menuClosed", [] {
        InGameGui* gui = InGameGui::instance.get();
        return gui && !gui->menuIsOpen && !(gui->menuBackground && gui->menuBackground->gameObject()->activeInHierarchy());
    });
    InputScript::DeclareSignal("stroke_ended");
    InputScript::DeclareSignal("golfer_arrived");
    InputScript::RegisterCondition("holed", [] {
        SceneController* hole = CurrentHole();
        return hole && hole->holed();
    });
    InputScript::RegisterCondition("ball_resting", [] {
        SceneController* hole = CurrentHole();
        return hole && hole->ball && hole->ball->isStationary();
    });
    InputScript::RegisterCondition("splashLevelLoaded", [] {
        const StorySplashScreen* splash = StorySplashScreen::instance.get();
        return splash && splash->gameObject()->activeInHierarchy() && splash->levelLoaded;
    });
    InputScript::RegisterCondition("splashWaitingForTap", [] {
        const StorySplashScreen* splash = StorySplashScreen::instance.get();
        return splash && splash->waitingForTap();
    });
}

void ScriptConditions::SceneLoaded() {
    hole_.Reset();
    golfer_.Reset();
}

// A new hole starts from its own count; what the old one did is over.
void ScriptConditions::Follow() {
    if (hole_)
        return;
    hole_.Reset(CurrentHole());
    golfer_.Reset(hole_ ? hole_->player.get() : nullptr);
    strikes_ = hole_ ? hole_->numberOfStrikes : 0;
    holed_ = hole_ && hole_->holed();
    golferMoving_ = Moving(golfer_.get());
}

void ScriptConditions::EndFrame() {
    Follow();
    if (!hole_)
        return;
    const bool holed = hole_->holed();
    // A restart sets the count back to 0: that ends no stroke.
    if (hole_->numberOfStrikes > strikes_ || (holed && !holed_))
        InputScript::Signal("stroke_ended");
    strikes_ = hole_->numberOfStrikes;
    holed_ = holed;
    const bool moving = Moving(golfer_.get());
    if (golferMoving_ && !moving)
        InputScript::Signal("golfer_arrived");
    golferMoving_ = moving;
}
