/*
 * Converts points between screen and world, turns saved text into bytes and back, and settles the
 * intro setting for returning players. The point conversions go through the main camera and log an
 * error when there is none. Decoding checks each sequence before copying it, so damaged data still
 * gives valid text.
 */
#include "hole/common/Utils.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"

using platform::Camera;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

Vector3 Utils::WorldCordinates(Vector2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::E("WorldCordinates: no main camera");
        return {};
    }
    // The distance from the camera to the plane z = 0: a camera at z = -10 gives a depth of 10.
    float depth = -camera->transform()->position().z;
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

Vector3 Utils::WorldToCanvas(Vector3 worldPoint) {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::E("WorldToCanvas: no main camera");
        return {};
    }
    return camera->WorldToScreenPoint(worldPoint);
}

std::vector<uint8_t> Utils::ToBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, 0 when it is not one.
size_t SequenceLength(const std::vector<uint8_t>& b, size_t i) {
    uint8_t c = b[i];
    if (c < 0x80)
        return 1;
    // The lead byte sets the length. C0, C1 and anything above F4 can never start a valid
    // sequence, nor can a lone continuation byte.
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > b.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b[i + k] & 0xC0) != 0x80)
            return 0;
    // One-byte sequences have already returned, so a second byte exists. Its narrower ranges rule
    // out overlong forms, surrogates and values above U+10FFFF.
    uint8_t d = b[i + 1];
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F))
        return 0;
    return n;
}

}  // namespace

// Malformed bytes become U+FFFD, as a UTF-8 decoder gives them, so the text is
// always valid.
std::string Utils::FromBytes(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t n = SequenceLength(bytes, i);
        if (n == 0) {
            text += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character after a broken one survives: E2 82 41
            // gives two replacement characters and then "A".
            ++i;
            continue;
        }
        text.append(reinterpret_cast<const char*>(&bytes[i]), n);
        i += n;
    }
    return text;
}

void Utils::TurnOffIntroIfNecesarry() {
    if (GamePrefManager::IsIntroEverWritten())
        return;
    if (SceneSwitcher::levels.empty())
        return;
    // A score of 0 on the first level counts as not finished, and the intro setting stays
    // unwritten.
    if (GamePrefManager::GetSceneScore(SceneSwitcher::levels.front()) == 0)
        return;
    GamePrefManager::SetShouldPlayIntro(false);
}
