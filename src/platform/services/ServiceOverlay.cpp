/*
 * Builds each modal screen as a new root object with its own canvas, polls the input devices for
 * the answer and takes the objects down again. ShowAchievements and ShowDialog both start with
 * Open, which closes the screen before it, and then fill the panel with texts and buttons. The
 * static open_ names the current screen, and pointer blocking is switched together with it, so
 * both are set in Open and released in Close or OnDestroy. Update passes a press or Escape on to
 * Close, which hands the answer to the dialog's callback last.
 */
#include "platform/services/ServiceOverlay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {

constexpr int kSortingOrder = 30000;
const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const Color kPanel{0.11f, 0.10f, 0.12f, 0.96f};
const Color kButton{0.85f, 0.42f, 0.10f, 1.0f};
const Color kQuietButton{0.30f, 0.29f, 0.32f, 1.0f};
const Color kLocked{0.55f, 0.55f, 0.58f, 1.0f};
const Color kUnlocked{1.0f, 0.62f, 0.20f, 1.0f};

// Anchors are fractions of the parent: {0,0} to {1,1} with zero size fills it, while equal anchors
// of 0.5 make `position` an offset from its centre and `size` the real size.
RectTransform* Child(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    RectTransform* rt = go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent, false);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Text* Label(RectTransform* rt, const std::string& text, int size, bool bold, Color color) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

}  // namespace

std::vector<ServiceOverlay::Entry> ServiceOverlay::Catalog() {
    std::vector<Entry> entries;
    std::ifstream in(std::filesystem::path(Application::assetsDir()) / "data" / "games-service.json");
    // With exceptions off, a missing file or broken JSON gives a discarded value, so both end in
    // the warning and an empty catalog.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("achievements") || !doc["achievements"].is_array()) {
        Log::W("games service: no achievement catalog in data/games-service.json");
        return entries;
    }
    // Unlocked achievements are matched by identifier, so an entry without one is skipped; a
    // missing title only leaves its text empty.
    for (const auto& a : doc["achievements"])
        if (a.is_object() && a.value("id", "") != "") entries.push_back({a.value("id", ""), a.value("title", "")});
    return entries;
}

ServiceOverlay* ServiceOverlay::Open(float width, float height) {
    // A dialog still open is answered with false here, before any of the new screen exists.
    CloseAll();
    GameObject* root = GameObject::Create("GamesServiceOverlay");
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    // Made before the panel, because siblings draw in order and the backdrop has to lie beneath
    // it.
    RectTransform* backdrop = Child(root->transform(), "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->gameObject()->AddComponent<UIImage>()->color = kBackdrop;
    RectTransform* panel = Child(root->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    panel->gameObject()->AddComponent<UIImage>()->color = kPanel;
    ServiceOverlay* overlay = root->AddComponent<ServiceOverlay>();
    overlay->panel_ = panel;
    overlay->openedFrame_ = Time::frameCount();
    open_ = overlay;
    Input::SetPointersBlocked(true);
    return overlay;
}

void ServiceOverlay::ShowAchievements(const std::vector<std::string>& unlocked) {
    std::vector<Entry> catalog = Catalog();
    const float row = 50.0f;
    // The 210 units hold the title and the closing hint. With four entries the height is 410:
    // title at 145, rows at 65, 15, -35 and -85, hint at -165.
    float height = 210.0f + row * static_cast<float>(catalog.size());
    ServiceOverlay* o = Open(1100.0f, height);
    float y = height / 2 - 60.0f;
    o->AddText("Achievements", y, 70.0f, 40, true);
    y -= 80.0f;
    for (const Entry& e : catalog) {
        bool done = std::find(unlocked.begin(), unlocked.end(), e.id) != unlocked.end();
        std::string line = e.title + (done ? "   \u2713 unlocked" : "   locked");
        o->AddText(line, y, row, 28, false)->color = done ? kUnlocked : kLocked;
        y -= row;
    }
    o->AddText("Click or press Escape to close", -height / 2 + 40.0f, 40.0f, 22, false)->color = kLocked;
}

void ServiceOverlay::ShowDialog(const std::string& title, const std::string& message, const std::string& confirm,
                                const std::string& cancel, std::function<void(bool)> choice) {
    ServiceOverlay* o = Open(960.0f, 460.0f);
    o->dialog_ = true;
    // Stored only after Open has returned, since Open may run the previous dialog's own callback.
    o->choice_ = std::move(choice);
    o->AddText(title, 160.0f, 80.0f, 42, true);
    o->AddText(message, 40.0f, 150.0f, 30, false);
    // Centres 400 apart and buttons 340 wide leave a gap of 60 between them.
    o->confirm_ = o->AddButton(confirm, -200.0f, -150.0f, true);
    o->cancel_ = o->AddButton(cancel, 200.0f, -150.0f, false);
}

// The text is 80 narrower than the panel, 40 on each side. OpenTexts reports texts in the order
// they were added, so callers add them from top to bottom.
Text* ServiceOverlay::AddText(const std::string& text, float y, float height, int size, bool bold) {
    RectTransform* rt = Child(panel_->transform(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y},
                              {panel_->sizeDelta().x - 80.0f, height});
    texts_.push_back(text);
    return Label(rt, text, size, bold, Color::white());
}

RectTransform* ServiceOverlay::AddButton(const std::string& label, float x, float y, bool primary) {
    RectTransform* rt = Child(panel_->transform(), "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {340.0f, 90.0f});
    rt->gameObject()->AddComponent<UIImage>()->color = primary ? kButton : kQuietButton;
    RectTransform* text = Child(rt->transform(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(text, label, 32, true, Color::white());
    texts_.push_back(label);
    return rt;
}

bool ServiceOverlay::IsOpen() {
    return static_cast<bool>(open_);
}

std::vector<std::string> ServiceOverlay::OpenTexts() {
    return open_ ? open_->texts_ : std::vector<std::string>{};
}

// Closing from code counts as a refusal: a dialog's callback gets false.
void ServiceOverlay::CloseAll() {
    if (open_) open_->Close(false);
}

// A finished press (finger lifted or left button released) this frame.
bool ServiceOverlay::Clicked(Vector2* where) const {
    const InputState* in = Input::source();
    if (!in) return false;
    // Touches come before the mouse, and the first one that ended wins; `where` is written only
    // when the result is true.
    for (int i = 0; i < in->touchCount(); ++i) {
        Touch t = in->touch(i);
        if (t.phase == TouchPhase::Ended) {
            *where = t.position;
            return true;
        }
    }
    if (in->mouseButtonUp(0)) {
        *where = in->mousePosition();
        return true;
    }
    return false;
}

void ServiceOverlay::Update() {
    // The press that made the screen appear is not an answer to it.
    if (Time::frameCount() <= openedFrame_ || open_.get() != this) return;
    const InputState* in = Input::source();
    if (in && in->keyDown(KeyCode::Escape)) {
        Close(false);
        return;
    }
    Vector2 at;
    if (!Clicked(&at)) return;
    if (!dialog_) {
        Close(false);
        return;
    }
    // A press outside both buttons leaves the dialog open.
    if (confirm_ && confirm_->ContainsScreenPoint(at)) Close(true);
    else if (cancel_ && cancel_->ContainsScreenPoint(at)) Close(false);
}

// Does nothing unless this is the current screen, so a second call can't answer twice.
void ServiceOverlay::Close(bool confirmed) {
    if (open_.get() != this) return;
    // Cleared before the object is destroyed, so that OnDestroy finds another state and returns at
    // once.
    open_.Reset();
    Input::SetPointersBlocked(false);
    // Moved to a local because destroying the game object takes this component and its fields with
    // it; no member may be used after that.
    std::function<void(bool)> choice = std::move(choice_);
    choice_ = nullptr;
    if (Engine::Current()) DestroyImmediate(gameObject());
    // Runs last, so a callback that opens another screen finds open_ free and its new pointer
    // block isn't undone here.
    if (choice) choice(confirmed);
}

// Covers destruction that didn't come through Close: the pointers are released, but the callback
// isn't called.
void ServiceOverlay::OnDestroy() {
    if (open_.get() != this) return;
    open_.Reset();
    Input::SetPointersBlocked(false);
}

}  // namespace platform
