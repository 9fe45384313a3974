#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"

namespace platform {
class Component;
class Object;
}  // namespace platform

// What one built component says about itself through its field list: the
// names it uses (rigs, clips, sounds, language keys, scenes), what its
// references point at and how long its lists are. Content tools read this
// instead of knowing each component.
class FieldCensus : public platform::FieldVisitor {
public:
    struct Name {
        platform::NameKind kind;
        std::string value;
        std::string rigFrom;  // clips and events: the field telling the rig
        std::string field;    // "Type.field[2].sub", for messages
        std::string inClipField;  // events: the field naming the clip that must carry it ("Type.field")
    };

    explicit FieldCensus(platform::Component& component);

    const std::vector<Name>& names() const { return names_; }
    // Reference fields by path ("ball", "list[0].target"): the target, or null.
    const std::map<std::string, platform::Object*>& references() const { return references_; }
    // List sizes by path.
    const std::map<std::string, size_t>& lists() const { return lists_; }

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, platform::Vector2& v) override;
    void Value(std::string_view name, platform::Vector3& v) override;
    void Value(std::string_view name, platform::Color& v) override;
    void Value(std::string_view name, platform::AnimationCurve& v) override;
    void Enum(std::string_view name, int& v, std::span<const char* const> names) override;
    void Reference(std::string_view name, const platform::RefSlot& slot) override;
    void List(std::string_view name, const platform::ListSlot& slot) override;
    void Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;
    void Declare(std::string_view name, const platform::FieldInfo& info) override;
    void Mention(platform::NameKind kind, std::string_view value, std::string_view rigFrom) override;
    void MentionInClip(std::string_view event, std::string_view clipField, std::string_view rigFrom) override;

private:
    std::string Path(std::string_view name) const;

    std::string type_;
    std::string prefix_;
    std::string declaredName_;
    platform::FieldInfo declared_;
    std::vector<Name> names_;
    std::map<std::string, platform::Object*> references_;
    std::map<std::string, size_t> lists_;
};
