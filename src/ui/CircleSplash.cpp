/*
 * Draws a cover over the screen with a round opening and animates the opening's radius from keyed
 * clips. Play starts one coroutine, Run, which writes holeRadius frame by frame from RadiusAt, and
 * Populate builds the ring around that radius. FullRadius ties the two together: keys are scaled
 * by it, and Populate draws nothing once the opening reaches it. CreateDefault leaves the object
 * inactive, so a caller has to activate it before Play can run its coroutine.
 */
#include "ui/CircleSplash.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using platform::Mathf;
using platform::Vector2;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(CircleSplash);

namespace {

constexpr int kSegments = 72;
// The spotlight the double opening lingers on, interface units.
constexpr float kSpotRadius = 130.0f;

float Smooth(float t) {
    t = Mathf::Clamp01(t);
    // Eases with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CircleSplash::CircleSplash() {
    raycastTarget = false;
    // The same bytes as ColorConsts::darkBlue (11, 21, 35).
    color = platform::Color::FromBytes(0x0B, 0x15, 0x23);
    clips = {
        {CLOSE_CLIP, {{0.0f, 1.0f, 0.0f}, {0.6f, 0.0f, 0.0f}}, false},
        {OPEN_CLIP, {{0.0f, 0.0f, 0.0f}, {0.6f, 1.0f, 0.0f}}, true},
        {OPEN_DOUBLE_CLIP,
         {{0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, kSpotRadius}, {0.65f, 0.0f, kSpotRadius}, {1.15f, 1.0f, 0.0f}},
         true},
    };
}

bool CircleSplash::Play(const std::string& clipName) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == clipName; });
    // A clip without keys is refused here because Run and RadiusAt read the first and last key
    // without a test.
    if (it == clips.end() || it->keys.empty()) {
        Log::E("CircleSplash: no clip \"" + clipName + "\"");
        return false;
    }
    if (running_)
        StopCoroutine(running_);
    current_ = clipName;
    // Run takes the clip by value, so the coroutine keeps its own copy even if `clips` changes
    // while it plays.
    running_ = StartCoroutine(Run(*it));
    return static_cast<bool>(running_);
}

bool CircleSplash::isPlaying() const {
    return running_ && IsCoroutineRunning(running_);
}

float CircleSplash::FullRadius() const {
    platform::Canvas* canvas = rectTransform() ? rectTransform()->rootCanvas() : nullptr;
    Vector2 screen = canvas ? canvas->referenceSize() : Vector2{platform::Canvas::kReferenceWidth, 1080.0f};
    Vector2 at = rectTransform() ? rectTransform()->anchoredPosition() : Vector2{};
    float farthest = 0.0f;
    for (Vector2 corner : {Vector2{0.0f, 0.0f}, Vector2{screen.x, 0.0f}, screen, Vector2{0.0f, screen.y}})
        farthest = std::max(farthest, Vector2::Distance(corner, at));
    // The extra unit puts the radius just past the farthest corner. On a 1920 by 1080 canvas with
    // the centre at (0, 0) the result is about 2202.9 + 1.
    return farthest + 1.0f;
}

float CircleSplash::RadiusAt(const Clip& clip, float t) const {
    float full = FullRadius();
    auto radius = [full](const Key& k) { return k.fraction * full + k.units; };
    if (t <= clip.keys.front().time)
        return radius(clip.keys.front());
    for (size_t i = 1; i < clip.keys.size(); ++i) {
        const Key& a = clip.keys[i - 1];
        const Key& b = clip.keys[i];
        if (t > b.time)
            continue;
        float span = b.time - a.time;
        // Keys sharing a time must not divide by zero. In the double opening, t = 0.15 lies
        // halfway through the first 0.3 seconds, so the radius is 130 * 0.5 = 65.
        float u = span > 0.0f ? Smooth((t - a.time) / span) : 1.0f;
        return radius(a) + (radius(b) - radius(a)) * u;
    }
    return radius(clip.keys.back());
}

platform::Routine CircleSplash::Run(Clip clip) {
    float t = 0.0f;
    float end = clip.keys.back().time;
    while (true) {
        // Written before the end test, so the last key's exact radius is applied even when a long
        // frame oversteps the end.
        holeRadius = RadiusAt(clip, t);
        if (t >= end)
            break;
        co_await platform::WaitForNextFrame{};
        t += platform::Time::deltaTime();
    }
    if (clip.hideAtEnd)
        gameObject()->SetActive(false);
}

void CircleSplash::Populate(platform::UiMesh& mesh) {
    float full = FullRadius();
    if (holeRadius >= full)
        return;
    float inner = std::max(holeRadius, 0.0f);
    // Straight segment edges cut slightly inside their circle; the factor 1.5 keeps them beyond
    // the corners.
    float outer = full * 1.5f + inner;
    auto point = [](float r, int i) {
        float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSegments;
        return Vector2{std::cos(a) * r, std::sin(a) * r};
    };
    const platform::Color white = platform::Color::white();
    // The ring between the opening and a circle beyond every corner, in convex pieces.
    for (int i = 0; i < kSegments; ++i) {
        platform::UiPolygon piece;
        piece.vertices.push_back({point(outer, i), white, {}});
        piece.vertices.push_back({point(outer, i + 1), white, {}});
        piece.vertices.push_back({point(inner, i + 1), white, {}});
        // With a closed opening both inner points coincide, so the piece stays a triangle.
        if (inner > 0.0f)
            piece.vertices.push_back({point(inner, i), white, {}});
        mesh.Add(std::move(piece));
    }
}

CircleSplash* CircleSplash::CreateDefault(platform::Transform* parent) {
    platform::GameObject* go = platform::GameObject::Create("CircleSplash");
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<platform::RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    auto* splash = go->AddComponent<CircleSplash>();
    go->SetActive(false);
    return splash;
}
