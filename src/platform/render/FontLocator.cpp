/*
 * Asks fontconfig for a font file and reports what that file really contains. Find and Any both go
 * through Match, which builds a pattern, takes the best match and reads its path, names, slant and
 * weight. Find accepts the answer only if it agrees with the request, while Any takes it as it
 * comes. OwnFace supplies the slant and weight of the face itself.
 */
#include "platform/render/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace platform {

namespace {

// The installed face's own description (as scanned, before any
// configuration edits); the caller destroys it.
FcPattern* OwnFace(const FcChar8* file, int index) {
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FILE, file);
    FcPatternAddInteger(query, FC_INDEX, index);
    FcObjectSet* objects = FcObjectSetBuild(FC_SLANT, FC_WEIGHT, nullptr);
    FcFontSet* set = FcFontList(nullptr, query, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    FcPattern* face = nullptr;
    // Destroying the set frees the patterns in it, so the face is duplicated first.
    if (set && set->nfont > 0) face = FcPatternDuplicate(set->fonts[0]);
    if (set) FcFontSetDestroy(set);
    return face;
}

std::optional<FontFile> Match(const std::string& family, bool italic, bool bold, bool checked) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects both substitutions to have run on the pattern: the configuration's rules
    // first, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FontFile f;
        // The strings read from the match belong to it, so they are copied into the result before
        // the match is destroyed.
        f.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) f.index = index;
        // The match reports the slant and weight it was asked for when the
        // configuration fakes them (synthetic oblique and emboldening), so
        // read the face's own from the font list.
        FcPattern* own = OwnFace(file, f.index);
        const FcPattern* facts = own ? own : match;
        // These values stand when the pattern lacks the property, since a failed lookup leaves its
        // output alone.
        int slant = FC_SLANT_ROMAN, weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(facts, FC_SLANT, 0, &slant);
        FcPatternGetInteger(facts, FC_WEIGHT, 0, &weight);
        if (own) FcPatternDestroy(own);
        // Oblique counts as italic, and the next line counts demibold and heavier as bold.
        f.italic = slant != FC_SLANT_ROMAN;
        f.bold = weight >= FC_WEIGHT_DEMIBOLD;
        // A face may carry several family names (localised ones among them).
        bool familyMatches = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (i == 0) f.family = reinterpret_cast<const char*>(name);
            // The comparison ignores case. The spelling that matched replaces the first listed
            // name, so the result carries the name that was asked for.
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) {
                familyMatches = true;
                f.family = reinterpret_cast<const char*>(name);
            }
        }
        if (!checked || (familyMatches && f.italic == italic && f.bold == bold)) found = f;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

std::optional<FontFile> FontLocator::Find(const std::string& family, bool italic, bool bold) {
    return Match(family, italic, bold, true);
}

// Slant, weight and family go unchecked here, so the result may differ from the regular upright
// face requested.
std::optional<FontFile> FontLocator::Any(const std::string& generic) { return Match(generic, false, false, false); }

}  // namespace platform
