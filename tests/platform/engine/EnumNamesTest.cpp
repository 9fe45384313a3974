/*
 * Checks the mapping between enum values and their names in both directions, and that input
 * outside the table gives "?" or an empty result.
 */
#include <gtest/gtest.h>

#include "platform/engine/EnumNames.h"

namespace enum_names_test {

enum class Lie { Normal = 0, Sand = 1, Rough = 2 };
CF_ENUM_NAMES(Lie, "Normal", "Sand", "Rough")

enum class Gap : unsigned { First = 0, Second = 1 };
// The second value is within the table but has no name, a different case from a number beyond its
// end.
CF_ENUM_NAMES(Gap, "First", nullptr)

}  // namespace enum_names_test

using enum_names_test::Gap;
using enum_names_test::Lie;

TEST(EnumNames, NamesAndParsesEveryValueAndNothingElse) {
    struct Case {
        Lie value;
        const char* name;
    };
    for (const Case& c : {Case{Lie::Normal, "Normal"}, Case{Lie::Sand, "Sand"}, Case{Lie::Rough, "Rough"}}) {
        EXPECT_STREQ(platform::EnumName(c.value), c.name);
        EXPECT_EQ(platform::ParseEnumName<Lie>(c.name), c.value);
    }
    EXPECT_STREQ(platform::EnumName(static_cast<Lie>(3)), "?");
    EXPECT_STREQ(platform::EnumName(static_cast<Lie>(-1)), "?");
    EXPECT_STREQ(platform::EnumName(Gap::Second), "?");  // a value without a name
    EXPECT_STREQ(platform::EnumName(Gap::First), "First");
    // Near misses in case and spacing, the empty text, the "?" placeholder, and an enumerator
    // whose name was left out.
    for (const char* text : {"sand", "Sand ", "", "?", "Second"}) {
        EXPECT_FALSE(platform::ParseEnumName<Lie>(text).has_value()) << text;
        EXPECT_FALSE(platform::ParseEnumName<Gap>(text).has_value()) << text;
    }
}
