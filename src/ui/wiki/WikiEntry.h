#pragma once

#include <string>
#include <vector>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "ui/lists/ScrollListElement.h"

namespace platform {
class Text;
class UIImage;
}  // namespace platform
struct SceneListItem;

// One encyclopedia page: the hole's title, the entry label and its paragraphs,
// each readable once the hole was finished in at most its stroke threshold and
// blacked out under a hint until then.
class WikiEntry : public ScrollListElement {
    CF_COMPONENT(WikiEntry)
public:
    enum class EntryType : int32_t { text = 0, image = 1, combined = 2 };

    static constexpr const char* WIKI_KEY_INFIX = "_wiki_";
    static constexpr const char* ENTRY_LABEL_KEY = "EntryLabel";
    static constexpr const char* UNLOCK_LABEL_KEY = "UnlockWikiLabel";

    // U+2020, one per hidden letter.
    std::string blackoutChar = "\u2020";
    platform::Ref<platform::Text> textField;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> label;
    // The hole's picture, shown when `showImage` is set.
    platform::Ref<platform::UIImage> picture;

    EntryType entryType() const { return entryType_; }
    const std::string& entryText() const { return entryText_; }
    bool showImage() const { return showImage_; }

    // Fills the page for level `index` finished in `levelScore` strokes (0 or
    // less: never finished); `unlocks` holds a threshold per paragraph.
    void Inicalize(int index, const SceneListItem& level, int levelScore, const std::vector<int>& unlocks);
    // A hole without encyclopedia data: its title and label only.
    void InicalizeWithoutEntry(int index, const SceneListItem& level);

    // Every code point of `text` but line breaks becomes `mark`.
    static std::string Blackout(const std::string& text, const std::string& mark);
    // Whether paragraph threshold `threshold` is met by `levelScore`.
    static bool Revealed(int levelScore, int threshold) { return levelScore > 0 && levelScore <= threshold; }
    // A picture is shown once the hole is finished within its last threshold.
    static bool ImageUnlocked(int levelScore, const std::vector<int>& unlocks);

    void Clicked() override {}
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    void SetTitleAndLabel(int index, const SceneListItem& level);
    void Show();

    EntryType entryType_ = EntryType::text;
    std::string entryText_;
    bool showImage_ = false;
};

CF_ENUM_NAMES(WikiEntry::EntryType, "text", "image", "combined")
