#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {

class RectTransform;
class Text;

// The platform's own modal screens drawn over the game: the games service's
// achievements screen and the in-game stand-in for the store's rating dialog.
// While one is open the game sees no touches or mouse buttons (Input); the
// screen reads the devices itself. One screen at a time: a new one replaces
// the open one.
class ServiceOverlay : public Behaviour {
    CF_COMPONENT(ServiceOverlay)
public:
    // The achievements of the service's catalog (assets/data/games-service.json),
    // each marked by whether its identifier is in `unlocked`. A click or Escape closes it.
    static void ShowAchievements(const std::vector<std::string>& unlocked);
    // A dialog with a title, a message and two buttons; `choice` gets true for
    // the first (confirm) button, false for the second or Escape.
    static void ShowDialog(const std::string& title, const std::string& message, const std::string& confirm,
                           const std::string& cancel, std::function<void(bool)> choice);
    static bool IsOpen();
    // What the open screen shows, one line per text, top to bottom (tests).
    static std::vector<std::string> OpenTexts();
    static void CloseAll();

    // The catalog's entries: service identifier and title, in catalog order.
    struct Entry {
        std::string id;
        std::string title;
    };
    static std::vector<Entry> Catalog();

    void Update() override;
    void OnDestroy() override;

private:
    static ServiceOverlay* Open(float width, float height);
    Text* AddText(const std::string& text, float y, float height, int size, bool bold);
    RectTransform* AddButton(const std::string& label, float x, float y, bool primary);
    void Close(bool confirmed);
    bool Clicked(Vector2* where) const;

    std::vector<std::string> texts_;
    Ref<RectTransform> panel_;
    Ref<RectTransform> confirm_;
    Ref<RectTransform> cancel_;
    std::function<void(bool)> choice_;
    bool dialog_ = false;
    int openedFrame_ = 0;
    static inline Ref<ServiceOverlay> open_;
};

}  // namespace platform
