/*
 * Draws the aiming indicator from a stored angle and power and decides which side it faces.
 * SetShootIndicator stores the values, then draws at once through SetFill or, when the angle has
 * crossed 90 degrees, starts Mirror, which redraws from the same fields frame by frame. During
 * that animation further calls change only the position and the stored values. Hiding puts the
 * state back to INACTIVE, so the next showing measures the zoom again and picks its side without
 * animation.
 */
#include "input/ShootIndicatorNew.h"

#include <array>
#include <cmath>

#include "golfer/RurevController.h"
#include "input/ShootArrowDottedLine.h"
#include "input/ShootIndicatorCircle.h"
#include "input/ShootLineArrowIndicator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Shape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

using platform::Color;
using platform::Mathf;
using platform::Vector2;
using platform::Vector3;

CF_REGISTER_COMPONENT(ShootIndicatorNew);

void ShootIndicatorNew::Fields(platform::FieldVisitor& f) {
    // `rect` and `meshRender` are not listed here; ShowFresh looks them up when they are unset.
    f.Field("circle", circle);
    f.Field("dotted", dotted);
    f.Field("arrow", arrow);
    f.Field("timeout", timeout);
}

void ShootIndicatorNew::SetShootIndicator(Vector2 position, float fillPerc, float fillAngle) {
    // Has to come first: ShowFresh zeroes the angle and power that are stored below, and finds the
    // `rect` that is placed next.
    if (!gameObject()->activeSelf())
        ShowFresh();
    if (rect) {
        platform::Canvas* canvas = rect->rootCanvas();
        // Turns screen pixels into canvas units: at a scale of 2, pixel 600 lands at 300. Without
        // a root canvas the scale is worked out from the screen width and the reference width.
        float scale = canvas
                          ? canvas->scaleFactor()
                          : static_cast<float>(platform::Screen::width()) / platform::Canvas::kReferenceWidth;
        rect->SetAnchoredPosition(scale > 0.0f ? position / scale : position);
    }
    angle = fillAngle;
    fillPercentage = Mathf::Clamp01(fillPerc);
    switch (state) {
        case State::INACTIVE:
            // Exactly 90 degrees counts as right, the same split as in the two cases below, so a
            // side chosen here is not flipped by a second call with the same angle.
            if (angle > 90.0f) {
                FaceLeft();
                state = State::LEFT;
            } else {
                FaceRight();
                state = State::RIGHT;
            }
            SetFill();
            return;
        case State::LEFT:
            if (angle > 90.0f) {
                SetFill();
                return;
            }
            // No SetFill here: the old side is still facing, and the mirror does the drawing until
            // it has flipped.
            StartMirror(State::RIGHT);
            return;
        case State::RIGHT:
            if (angle <= 90.0f) {
                SetFill();
                return;
            }
            StartMirror(State::LEFT);
            return;
        // An angle that crosses back during the animation does not stop it. Mirror ends on its
        // target side, and the next call compares the angle with that side and may start another
        // mirror.
        case State::SWITCHING:
            return;  // the running animation reads the stored values
    }
}

// Leaves the state INACTIVE, which makes SetShootIndicator choose a side directly. The golfer is
// measured before SetFill, since all three parts are divided by the zoom.
void ShootIndicatorNew::ShowFresh() {
    gameObject()->SetActive(true);
    if (!meshRender)
        if (RurevController* golfer = platform::FindObjectOfType<RurevController>())
            meshRender = golfer->gameObject()->GetComponentInChildren<platform::SkeletonAnimation>();
    if (!rect)
        rect = GetComponent<platform::RectTransform>();
    angle = 0.0f;
    fillPercentage = 0.0f;
    MeasureGolfer();
    SetFill();
    state = State::INACTIVE;
}

// Every early return keeps the zoom of the last successful measurement, or the initial 1 if there
// was none.
void ShootIndicatorNew::MeasureGolfer() {
    platform::Camera* camera = platform::Camera::main();
    platform::SkeletonAnimation* skeleton = meshRender.get();
    if (!camera || !skeleton)
        return;
    platform::SkeletonBounds bounds = skeleton->bounds();
    if (bounds.empty)
        return;
    Vector3 c = bounds.center();
    float h = bounds.size().y;
    // Projects the centre and a point one full height above it; the difference is the golfer's
    // height in pixels, wherever he stands on the screen.
    float a = camera->WorldToScreenPoint(c).y;
    float e = camera->WorldToScreenPoint(c + Vector3{0.0f, h, 0.0f}).y;
    float fraction = (e - a) / static_cast<float>(platform::Screen::height());
    // A golfer behind the camera or flattened to nothing says nothing about the zoom.
    if (!(fraction > 0.0f) || !std::isfinite(fraction))
        return;
    // A golfer covering 0.059577 of the screen height is half the reference size, so the zoom is 2
    // and the indicator is drawn at half size.
    zoomFactor = defRurevSize / fraction;
}

void ShootIndicatorNew::DisableShootIndicator() {
    gameObject()->SetActive(false);
    // Reset here as well as in ShowFresh, so that Report gives INACTIVE as soon as the indicator
    // is hidden.
    state = State::INACTIVE;
}

// The circle reads its own side while drawing, so when the side changes FaceLeft or FaceRight must
// run before this. Each part may be absent.
void ShootIndicatorNew::SetFill() {
    if (circle)
        circle->SetUp(fillPercentage, angle, zoomFactor);
    if (dotted)
        dotted->SetDottedLenght(fillPercentage, zoomFactor);
    if (arrow)
        arrow->SetArrow(fillPercentage, angle, zoomFactor);
}

// The arrow is left out here and in FaceLeft because its angle, 0 to 180, already covers both
// sides.
void ShootIndicatorNew::FaceRight() {
    if (dotted)
        dotted->SetToRight();
    if (circle)
        circle->SetToRight();
}

void ShootIndicatorNew::FaceLeft() {
    if (dotted)
        dotted->SetToLeft();
    if (circle)
        circle->SetToLeft();
}

// The stored power stays untouched, so the animation can scale it afresh each frame. With power
// 0.8 and `f` 0.5 the sector is drawn at 0.4 and the dots, at zoom 1, come to 4 (4.4 truncated).
void ShootIndicatorNew::DrawScaled(float f) {
    if (circle)
        circle->SetUp(f * fillPercentage, angle, zoomFactor);
    if (dotted)
        dotted->SetDottedLenght(f * fillPercentage, zoomFactor);
    if (arrow)
        arrow->SetArrow(fillPercentage, angle, zoomFactor);
}

void ShootIndicatorNew::StartMirror(State target) {
    // Set before the routine starts, so that calls arriving while it runs only store their values.
    state = State::SWITCHING;
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(Mirror(target));
        return;
    }
    // No routine runs under an inactive parent: flip at once rather than stay switching.
    if (target == State::RIGHT) {
        FaceRight();
    } else {
        FaceLeft();
    }
    state = target;
    SetFill();
}

// Shrinks for half of `timeout`, flips, then grows for the other half; 0.2 gives 0.1 seconds each.
// The angle and power are read again each frame, so the picture follows the finger even while it
// mirrors.
platform::Routine ShootIndicatorNew::Mirror(State target) {
    const float half = timeout * 0.5f;
    float start = platform::Time::time();
    // `t` starts at 0, so at least one frame is drawn. A timeout of zero or less then makes it 2,
    // which ends the loop without dividing by zero.
    for (float t = 0.0f; t <= 1.0f; t = half > 0.0f ? (platform::Time::time() - start) / half : 2.0f) {
        DrawScaled(1.0f - t);
        co_await platform::WaitForEndOfFrame{};
    }
    if (target == State::RIGHT) {
        FaceRight();
    } else {
        FaceLeft();
    }
    // Timed from the flip, so a slow frame that overran the first half does not shorten the
    // second.
    start = platform::Time::time();
    for (float t = 0.0f; t <= 1.0f; t = half > 0.0f ? (platform::Time::time() - start) / half : 2.0f) {
        DrawScaled(t);
        co_await platform::WaitForEndOfFrame{};
    }
    state = target;
}

// ---------------------------------------------------------------- default pictures

namespace {

const Color kSector = Color::FromBytes(0x6A, 0xA9, 0xBD, 0x66);  // light blue, see-through
const Color kDots = Color::FromBytes(0xF4, 0xF4, 0xF4);
const Color kArrow = Color::FromBytes(0xCE, 0x7C, 0x37);
// In interface units. The sector shrinks from this radius with power and zoom, while the dot
// radius, shaft height and head size below stay fixed.
constexpr float kSectorRadius = 150.0f;
constexpr float kDotRadius = 5.0f;
constexpr float kShaftHeight = 8.0f;
constexpr float kHeadSize = 30.0f;

// The pivot is the point that stays put when the rectangle is resized or turned: the left edge for
// the dotted line and the shaft, the centre for the sector.
platform::RectTransform* MakeRect(platform::Transform* parent, const char* name, Vector2 pivot,
                                  Vector2 size) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<platform::RectTransform>();
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({});
    return rt;
}

platform::UIImage* MakeImage(platform::RectTransform* rt, platform::Shape shape, Color color) {
    auto* image = rt->gameObject()->AddComponent<platform::UIImage>();
    // The indicator lies around the ball where the player is pulling, so it must not catch pointer
    // hits meant for the interface.
    image->raycastTarget = false;
    image->color = color;
    if (!shape.empty())
        image->sprite = platform::UISprite::FromShape(std::move(shape));
    return image;
}

}  // namespace

ShootIndicatorNew* ShootIndicatorNew::CreateDefault(platform::Transform* parent) {
    platform::RectTransform* root = MakeRect(parent, "ShootIndicator", {0.5f, 0.5f}, {0.0f, 0.0f});
    root->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* indicator = root->gameObject()->AddComponent<ShootIndicatorNew>();
    indicator->rect = root;

    platform::RectTransform* sector =
        MakeRect(root->transform(), "Circle", {0.5f, 0.5f}, {kSectorRadius * 2.0f, kSectorRadius * 2.0f});
    auto* sectorImage =
        MakeImage(sector, platform::Shape::Circle(kSectorRadius).SetSegments(96), Color::white());
    sectorImage->color = kSector;
    indicator->circle = sector->gameObject()->AddComponent<ShootIndicatorCircle>();
    indicator->circle->circleMask = sectorImage;

    platform::RectTransform* line =
        MakeRect(root->transform(), "DottedLine", {0.0f, 0.5f},
                 {ShootArrowDottedLine::singleLenght, ShootArrowDottedLine::singleLenght});
    platform::UIImage* dots = MakeImage(line, platform::Shape::Circle(kDotRadius), kDots);
    // The tile is one dot step wide, so a rectangle of n times 24 holds n whole dots. A dot is 10
    // across, which leaves 14 between neighbours.
    dots->sprite.frame = {ShootArrowDottedLine::singleLenght, ShootArrowDottedLine::singleLenght};
    dots->type = platform::ImageType::Tiled;
    indicator->dotted = line->gameObject()->AddComponent<ShootArrowDottedLine>();
    indicator->dotted->fillImage = dots;

    platform::RectTransform* shaft = MakeRect(root->transform(), "Arrow", {0.0f, 0.5f},
                                              {ShootLineArrowIndicator::fullLenght, kShaftHeight});
    platform::UIImage* shaftImage = MakeImage(shaft, platform::Shape(), kArrow);
    platform::RectTransform* head =
        MakeRect(shaft->transform(), "Head", {0.3f, 0.5f}, {kHeadSize, kHeadSize});
    // Anchored to the shaft's right end, so the head moves out as SetArrow widens the shaft and,
    // being its child, turns with it.
    head->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    MakeImage(head, platform::Shape::Polygon({{0.0f, -0.5f}, {1.0f, 0.0f}, {0.0f, 0.5f}}), kArrow);
    indicator->arrow = shaft->gameObject()->AddComponent<ShootLineArrowIndicator>();
    indicator->arrow->fillImage = shaftImage;

    // Hidden last; the inactive object is what makes the first SetShootIndicator call go through
    // ShowFresh.
    root->gameObject()->SetActive(false);
    return indicator;
}

void ShootIndicatorNew::Report(nlohmann::json& report) const {
    report["indicator"] = {{"side", platform::EnumName(state)},
                           {"angle", angle},
                           {"fill", fillPercentage}};
}
