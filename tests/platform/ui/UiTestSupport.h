/*
 * Gives the UI tests a small running engine and a way to measure what is drawn. UiFixture sets the
 * screen, builds canvases and elements, and feeds touches into the input queue, running one frame
 * after each. Draw collects the canvases into a draw list, and Measure sums up its triangles as a
 * Coverage. The screen size is global, so each new fixture sets it again.
 */
#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace uitest {

using namespace platform;

constexpr float kDt = 1.0f / 60.0f;

// A headless engine with input, the event system and a screen of 1920 x 1080
// pixels (one pixel per interface unit).
class UiFixture {
public:
    explicit UiFixture(int width = 1920, int height = 1080) {
        // The size comes first, so neither the systems nor a canvas made later starts with the
        // size an earlier test left behind.
        Screen::Set(width, height);
        input = engine.AddSystem<InputSystem>();
        events = engine.AddSystem<EventSystem>();
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // An element centred on its anchor point in the parent.
    RectTransform* MakeRect(Component* parent, const std::string& name, Vector2 anchored, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        RectTransform* rt = go->AddComponent<RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        // Position and size are set once the parent is known, because the position is relative to
        // an anchor point in it.
        rt->SetAnchoredPosition(anchored);
        rt->SetSizeDelta(size);
        return rt;
    }

    UIImage* MakeImage(Component* parent, const std::string& name, Vector2 anchored, Vector2 size) {
        return MakeRect(parent, name, anchored, size)->gameObject()->AddComponent<UIImage>();
    }

    void Frame() { engine.Frame(kDt); }

    // A finger press, or release, at a screen point, sampled in the next frame.
    void Down(Vector2 p, int64_t finger = 1) {
        input->Push(InputEvent::Touch(InputEventType::PointerDown, finger, p));
        Frame();
    }
    void MoveTo(Vector2 p, int64_t finger = 1) {
        input->Push(InputEvent::Touch(InputEventType::PointerMove, finger, p));
        Frame();
    }
    void Up(Vector2 p, int64_t finger = 1) {
        input->Push(InputEvent::Touch(InputEventType::PointerUp, finger, p));
        Frame();
    }
    // Press and release go into separate frames, so they are not seen as one event in a single
    // frame.
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }

    // No engine frame runs here. A fresh layer fills a new list, so nothing carries over from an
    // earlier draw.
    DrawList Draw() {
        DrawList list;
        CanvasLayer layer;
        layer.Draw(list);
        return list;
    }

    // The pointers below refer to systems added to this engine.
    Engine engine;
    InputSystem* input = nullptr;
    EventSystem* events = nullptr;
};

// Area and bounds of a draw list's triangles, in the list's pixels (y down).
struct Coverage {
    float area = 0.0f;
    // The bounds start inside out, so the first vertex replaces both. Without triangles they stay
    // that way and mean nothing.
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};
    Vector2 centroid;
    size_t triangles = 0;
};

inline Coverage Measure(const DrawList& list) {
    Coverage c;
    Vector2 weighted;
    for (const DrawBatch& b : list.batches()) {
        // Indices count from the start of their own batch, and an incomplete triple at the end is
        // skipped.
        for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            Vector2 p[3];
            for (int k = 0; k < 3; ++k) {
                p[k] = b.vertices[static_cast<size_t>(b.indices[i + static_cast<size_t>(k)])].position;
                c.min = {std::min(c.min.x, p[k].x), std::min(c.min.y, p[k].y)};
                c.max = {std::max(c.max.x, p[k].x), std::max(c.max.y, p[k].y)};
            }
            // Half the cross product of two edges; the absolute value makes the winding
            // irrelevant. Overlapping triangles count twice, and a batch's clip rectangle is not
            // applied.
            float a =
                std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) *
                0.5f;
            c.area += a;
            // A triangle's centre is the mean of its corners, weighted here by area: areas of 100
            // at x = 10 and 300 at x = 20 give 7000 / 400 = 17.5.
            weighted += (p[0] + p[1] + p[2]) * (a / 3.0f);
            ++c.triangles;
        }
    }
    // Without any area there is nothing to divide by, and the centroid keeps its initial value.
    if (c.area > 0.0f)
        c.centroid = weighted / c.area;
    return c;
}

}  // namespace uitest
