#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldVisitor.h"

namespace platform {

// A reference read from a file, resolved after every object exists.
struct PendingRef {
    RefSlot slot;
    nlohmann::json value;
    std::string where;  // "object path: Component.field" for messages
};

// Reads scene fields from JSON. Absent fields keep their defaults; unknown
// fields and wrong value types are errors. The first error wins and stops
// further reading.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& node, std::string where, std::vector<PendingRef>* refs, std::string* error);

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vector2& v) override;
    void Value(std::string_view name, Vector3& v) override;
    void Value(std::string_view name, Color& v) override;
    void Value(std::string_view name, AnimationCurve& v) override;
    void Enum(std::string_view name, int& v, std::span<const char* const> names) override;
    void Reference(std::string_view name, const RefSlot& slot) override;
    void List(std::string_view name, const ListSlot& slot) override;
    void Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;
    void Declare(std::string_view name, const FieldInfo& info) override;

    // Keys of this node that no field claimed (reserved keys excepted).
    void CheckUnknown(const std::vector<std::string>& reserved);
    // A key of the node that names no field (a component entry's "type"): a
    // field of that name keeps its default.
    void Skip(std::string key) { skipped_ = std::move(key); }

    static bool ReadVector3(const nlohmann::json& j, Vector3& out);

private:
    // A reader of a list element or struct below `parent`: its place in
    // messages is only spelled out when a message or reference needs it.
    JsonFieldReader(const nlohmann::json& node, const JsonFieldReader& parent, std::string_view name,
                    std::optional<size_t> index);
    std::string Base() const;
    const nlohmann::json* Lookup(std::string_view name);
    // The limits declared for `name` (an element of a limited list inherits them).
    std::optional<FieldRange> RangeFor(std::string_view name) const;
    // False (and the error set) when a read number breaks its limits or is not finite.
    bool CheckNumbers(std::string_view name, std::initializer_list<float> values);
    void Fail(std::string_view name, const std::string& problem);
    std::string Where(std::string_view name) const;

    const nlohmann::json& node_;
    std::string where_;
    const JsonFieldReader* parent_ = nullptr;
    std::string_view nameInParent_;
    std::optional<size_t> indexInParent_;
    std::vector<PendingRef>* refs_;
    std::string* error_;
    // Keys of the node (they live as long as it) that a field claimed.
    std::vector<const std::string*> seen_;
    std::string skipped_;
    std::string declaredName_;
    std::optional<FieldRange> declaredRange_;
    std::optional<FieldRange> elementRange_;
};

}  // namespace platform
