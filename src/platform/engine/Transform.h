#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace platform {

// An affine map: world = m * local + t.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    Vector3 Apply(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    Vector3 ApplyVector(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
};

// Position, rotation (Euler degrees: z turns in the play plane, y mirrors UI)
// and scale of a game object, with its place in the hierarchy.
class Transform : public Component {
    CF_COMPONENT(Transform)
public:
    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Mutated();
    }
    void SetLocalEulerAngles(Vector3 e) {
        localEuler_ = e;
        Mutated();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Mutated();
    }
    // Counts every change of any transform (pose or parent) since start, so a
    // system can skip looking for moves when nothing has been touched.
    static uint64_t MutationCount() { return mutations_; }
    // The same for transforms of interface elements only (those a canvas has
    // walked), parenting and rectangle changes, so the interface can tell
    // that nothing under it moved while the world did.
    static uint64_t InterfaceMutationCount() { return interfaceMutations_; }
    static void InterfaceChanged() { ++interfaceMutations_; }
    void MarkInInterface() { inInterface_ = true; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // Summed Euler angles of the chain (exact for turns about z alone).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    Affine localToWorldMatrix() const;
    // A number that changes whenever this transform's world placement may have
    // changed (it or a transform above it was touched), never the same for two
    // placements: what is made from the placement can be kept while it stays.
    uint64_t worldRevision() const {
        if (!worldKnown_) localToWorldMatrix();
        return worldSerial_;
    }
    Affine worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().Apply(world); }
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 right() const { return TransformDirection({1, 0, 0}); }
    Vector3 up() const { return TransformDirection({0, 1, 0}); }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();

    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    void Mutated() {
        ++mutations_;
        if (inInterface_) ++interfaceMutations_;
        ForgetWorld();
    }
    // The world matrix is kept until this transform or one above it changes. A
    // kept matrix always has its parents' kept too, so forgetting stops at the
    // first transform that has none.
    void ForgetWorld() {
        if (!worldKnown_) return;
        worldKnown_ = false;
        for (Transform* c : children_) c->ForgetWorld();
    }
    mutable Affine world_;
    mutable bool worldKnown_ = false;
    mutable uint64_t worldSerial_ = 0;  // given each time world_ is made
    static inline uint64_t worldSerials_ = 0;
    bool inInterface_ = false;
    static inline uint64_t mutations_ = 0;
    static inline uint64_t interfaceMutations_ = 0;
};

}  // namespace platform
