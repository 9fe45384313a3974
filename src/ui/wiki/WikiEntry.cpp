/*
 * Fills one encyclopedia page from a level's data and a score. Both fill methods set the title and
 * label first, reset the page text and the picture flag, and then call Show, which copies that
 * state to the widgets. Inicalize builds the text in between, one paragraph per threshold, and
 * deals with the picture's sprite after Show. Widgets that are not bound are skipped.
 */
#include "ui/wiki/WikiEntry.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/SceneListItem.h"
#include "ui/ColorConsts.h"
#include "ui/lists/HolePicture.h"

CF_REGISTER_COMPONENT(WikiEntry);

namespace {

std::string Localized(const std::string& key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}

bool IsLineBreak(unsigned char c) {
    return c == '\n' || c == '\r';
}

// Bytes in the UTF-8 sequence that starts with `lead` (1 for a stray
// continuation byte, so a damaged text still advances).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    // Bytes F8 to FF also get here; they start no valid sequence, so they count as one byte.
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

void WikiEntry::Fields(platform::FieldVisitor& f) {
    ScrollListElement::Fields(f);
    f.Field("blackoutChar", blackoutChar);
    f.Field("textField", textField);
    f.Field("title", title);
    f.Field("label", label);
    f.Field("picture", picture);
}

// With the default three-byte mark, "Aé" and a newline (bytes 41 C3 A9 0A) become two marks and
// the newline, 7 bytes. A sequence cut off at the end only moves `i` past the size, which ends the
// loop.
std::string WikiEntry::Blackout(const std::string& text, const std::string& mark) {
    std::string out;
    out.reserve(text.size() * mark.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsLineBreak(c)) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        out += mark;
        i += SequenceLength(c);
    }
    return out;
}

bool WikiEntry::ImageUnlocked(int levelScore, const std::vector<int>& unlocks) {
    // The emptiness test must come first, since back() needs an element. The last threshold
    // decides, so {5, 3, 2} with a score of 3 gives false.
    return !unlocks.empty() && levelScore > 0 && unlocks.back() >= levelScore;
}

void WikiEntry::SetTitleAndLabel(int index, const SceneListItem& level) {
    entryType_ = static_cast<EntryType>(level.wikiEntryType);
    if (title) {
        std::string name = Localized(level.fileName);
        for (char& c : name)
            if (IsLineBreak(static_cast<unsigned char>(c)))
                c = ' ';
        title->text = name;
    }
    if (label)
        label->text = Localized(ENTRY_LABEL_KEY) + " " + std::to_string(index + 1) + ":";
}

void WikiEntry::InicalizeWithoutEntry(int index, const SceneListItem& level) {
    SetTitleAndLabel(index, level);
    entryText_.clear();
    showImage_ = false;
    Show();
}

// With a score of 3 and thresholds {5, 3, 2}, paragraphs 0 and 1 are readable and paragraph 2 is
// blacked out under its hint.
void WikiEntry::Inicalize(int index, const SceneListItem& level, int levelScore, const std::vector<int>& unlocks) {
    SetTitleAndLabel(index, level);
    // The loop appends, so text from an earlier fill has to go first.
    entryText_.clear();
    showImage_ = false;
    const std::string hint = Localized(UNLOCK_LABEL_KEY);
    for (size_t k = 0; k < unlocks.size(); ++k) {
        const int threshold = unlocks[k];
        const std::string paragraph = Localized(level.fileName + WIKI_KEY_INFIX + std::to_string(k));
        if (Revealed(levelScore, threshold)) {
            entryText_ += paragraph + "\n\n";
            continue;
        }
        entryText_ += "<i><color=#ffffffbb>/" + std::to_string(threshold) + " " + hint + "/</color></i>\n";
        entryText_ += Blackout(paragraph, blackoutChar) + "\n\n";
    }
    // Only a combined page carries a picture worth unlocking.
    if (entryType_ == EntryType::combined)
        showImage_ = ImageUnlocked(levelScore, unlocks);
    if (textField)
        textField->color = ColorConsts::darkWhite;
    Show();
    if (picture) {
        picture->sprite = HolePicture::For(level.fileName);
        // An unlocked picture without a sprite stays hidden, although showImage() still reports
        // true.
        picture->gameObject()->SetActive(showImage_ && !picture->sprite.empty());
    }
}

void WikiEntry::Show() {
    if (textField)
        textField->text = entryText_;
    // Show only ever hides the picture; Inicalize turns it on once the sprite is set.
    if (picture && !showImage_)
        picture->gameObject()->SetActive(false);
}
