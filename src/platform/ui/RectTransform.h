#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

// The rectangle of an interface element, placed inside its parent's rectangle
// by anchors (fractions of the parent), a pivot (fraction of itself), an
// anchored position (pivot relative to the anchor point) and a size delta
// (size beyond the anchors' span). Rotation and scale are the object's
// Transform (a 180° turn about y mirrors the element); its local position is
// written from the anchored position, and a position set on the Transform
// directly is taken back as the new anchored position.
//
// Screen space is the canvas's: pixels, origin bottom-left, as Input reports.
// A root canvas's own rectangle covers the screen in interface units.
class RectTransform : public Component {
    CF_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) {
        anchorMin_ = v;
        Transform::InterfaceChanged();
    }
    void SetAnchorMax(Vector2 v) {
        anchorMax_ = v;
        Transform::InterfaceChanged();
    }
    void SetPivot(Vector2 v) {
        pivot_ = v;
        Transform::InterfaceChanged();
    }
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v) {
        sizeDelta_ = v;
        Transform::InterfaceChanged();
    }
    // Both anchors at one point of the parent.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
        Transform::InterfaceChanged();
    }

    // Corners relative to the anchors (lower-left and upper-right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Its own space to screen pixels (z kept for rotations about x or y).
    Affine LocalToScreen() const;
    // The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Bounding box of the corners on the screen.
    Rect screenRect() const;
    // Whether a screen point falls on the rectangle (false when it is seen edge-on).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The screen point in its own space, relative to the pivot; false when the
    // rectangle is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;

    // The parent's rectangle, if the parent has one.
    RectTransform* parentRect() const;
    // The nearest canvas above or on this object, and the topmost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

    // Writes the Transform's local position from the anchored position (taking
    // back a position set on the Transform since the last write first).
    void SyncTransform() const;
    // Appends the bytes of everything a layout reads of the rectangle (its
    // settings and where it last put its Transform).
    void AddLayoutState(std::string& out) const;

    // While one is open, each rectangle works out its screen map, size and
    // own root canvas once and answers from that until any transform,
    // rectangle or component list changes (each of those moves a counter the
    // answers are stamped with). For runs of questions that change nothing in
    // between, such as one raycast over every element; neither the screen nor
    // a canvas's reference width may change while it is open.
    class ScreenCache {
    public:
        ScreenCache();
        ~ScreenCache();
        ScreenCache(const ScreenCache&) = delete;
        ScreenCache& operator=(const ScreenCache&) = delete;
    };

private:
    Vector2 AnchorReference() const;
    Affine ComputeLocalToScreen() const;
    Vector2 ComputeSize() const;
    const Canvas* OwnRootCanvas() const;
    // Whether a cache is open; the stamp is brought up to date first (which
    // forgets every answer when something changed).
    bool CacheOpen() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The anchored position and the last position written to the Transform are
    // kept in step lazily, from accessors that are logically const.
    mutable Vector2 anchoredPosition_;
    mutable Vector2 written_;
    mutable bool hasWritten_ = false;

    // The open cache's answers and what they were worked out for.
    struct Stamp {
        uint64_t epoch = 0, transforms = 0, interface = 0, structure = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp Now();
    static inline int cacheDepth_ = 0;
    static inline uint64_t cacheEpoch_ = 0;
    mutable Stamp stamp_;
    mutable uint8_t known_ = 0;  // bits: screen map, size, own root canvas
    mutable Affine screen_;
    mutable Vector2 size_;
    mutable const Canvas* ownRoot_ = nullptr;
};

// Screen-point helpers in the engine's familiar form.
struct RectTransformUtility {
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
        return rect && rect->ContainsScreenPoint(screenPoint);
    }
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& local) {
        return rect && rect->ScreenPointToLocalPoint(screenPoint, local);
    }
};

}  // namespace platform
