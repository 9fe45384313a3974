#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// The names of an enumeration, written once next to its definition:
//
//   enum class Lie { Normal = 0, Sand = 1 };
//   CF_ENUM_NAMES(Lie, "Normal", "Sand")
//
// defines EnumNames(Lie) in the enumeration's namespace (found by argument
// lookup), one name per value in value order (index = value). Scene files
// read the enumeration by these names, logs and the run report write them;
// platform::EnumName and platform::ParseEnumName work on any enumeration so
// named. Use it at namespace scope, after the enumeration (or its class) is
// complete.
#define CF_ENUM_NAMES(Enum, ...)                                   \
    inline std::span<const char* const> EnumNames(Enum) {          \
        static constexpr const char* kEnumNames[] = {__VA_ARGS__}; \
        return kEnumNames;                                         \
    }

namespace platform {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const char* const>>;
};

// The name of `value`; "?" for a value without one.
template <NamedEnum E>
const char* EnumName(E value) {
    std::span<const char* const> names = EnumNames(E{});
    auto raw = static_cast<std::underlying_type_t<E>>(value);
    if constexpr (std::is_signed_v<decltype(raw)>)
        if (raw < 0)
            return "?";
    if (static_cast<size_t>(raw) >= names.size() || !names[static_cast<size_t>(raw)])
        return "?";
    return names[static_cast<size_t>(raw)];
}

// The value whose name is exactly `text` (case counts); none for any other text.
template <NamedEnum E>
std::optional<E> ParseEnumName(std::string_view text) {
    std::span<const char* const> names = EnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] && text == names[i])
            return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace platform
