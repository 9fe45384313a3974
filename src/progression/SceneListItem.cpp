/*
 * Binds one authored hole entry to its fields, keeping both enums as plain ints.
 */
#include "progression/SceneListItem.h"

#include <array>

namespace {
// A name's position is the number stored in `atmosSound`, so "Loading" must stay at 5 to match
// kLoadingAthmos.
constexpr std::array<const char*, 6> kAthmosNames{"Dogs",    "Crows",   "CrowsNBirds",
                                                  "Thunder", "Regular", "Loading"};
constexpr std::array<const char*, 3> kWikiEntryNames{"text", "image", "combined"};
}  // namespace

void SceneListItem::Fields(platform::FieldVisitor& f) {
    f.Enum("atmosSound", atmosSound, kAthmosNames);
    f.Field("includeScene", includeScene);
    f.Field("sceneName", sceneName);
    f.Field("fileName", fileName, platform::NameKind::Scene);
    f.Field("pair", pair);
    f.Enum("wikiEntryType", wikiEntryType, kWikiEntryNames);
}
