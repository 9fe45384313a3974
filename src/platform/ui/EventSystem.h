#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Vector2.h"
#include "platform/input/Touch.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class GameObject;
class Graphic;

// Gives each touch to the interface: per finger it finds the topmost element
// that catches touches (canvases by sorting order, then drawing order; canvas
// groups that do not block let touches through), and sends press, drag,
// release and click events to the handlers at and above it. The raw touches
// stay visible to every other reader of Input; whether a finger is over the
// interface is asked here. Without a finger from the mouse, the left button is
// pointer -1; the mouse's hover is pointer -1 either way.
//
// It also brings the layouts up to date at the start of every frame (the
// canvas layer does again before drawing). The hover of a mouse without a
// button down is raycast again only when the pointer moved, the screen was
// resized, an interface element's Transform or rectangle changed, or objects
// or components came, went, were switched on or off. Add it after the InputSystem, so
// that it reads this frame's touches.
class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The latest system made, or none.
    static EventSystem* current();

    void BeginFrame() override;

    // Whether the pointer (a touch's fingerId; -1 the mouse) was over an
    // element that catches touches when last sampled this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The topmost element catching touches at a screen point, or none.
    static GameObject* RaycastTopmost(Vector2 screenPoint);
    // Every element catching touches at a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The state of a pointer that is down, or none.
    const PointerEventData* pointer(int pointerId) const;

    // Pixels a pointer must move before a drag starts.
    float pixelDragThreshold = 10.0f;

private:
    struct Sample {
        int id;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
        int tapCount;
    };
    void Process(const Sample& s);
    void Press(PointerEventData& d, GameObject* hit);
    void Drag(PointerEventData& d);
    void Release(PointerEventData& d, GameObject* hit, bool canceled);
    std::vector<Sample> GatherSamples() const;

    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> over_;
    bool mouseHeld_ = false;
    Vector2 lastMouse_;
    // What the last hover raycast saw: the pointer and the world's change
    // counters. Asked again only when one of them moved.
    struct HoverKey {
        Vector2 mouse;
        uint64_t transforms = 0;
        uint64_t structure = 0;
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const HoverKey&) const = default;
    };
    HoverKey hoverKey_;
    bool hoverKnown_ = false;
};

}  // namespace platform
