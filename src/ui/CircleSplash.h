#pragma once

#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/ui/Graphic.h"

namespace platform {
class Transform;
}

// The circular splash wipe: a cover over the whole screen with a round
// opening centred on this element's pivot. Its clips animate the opening's
// radius: closing onto the point, opening from it, or opening to a spotlight
// that lingers before the whole picture comes back.
class CircleSplash : public platform::Graphic {
    CF_COMPONENT(CircleSplash)
public:
    // One key of a clip: the radius is `fraction` of the radius that shows the
    // whole screen plus `units` interface units.
    struct Key {
        float time = 0.0f;
        float fraction = 0.0f;
        float units = 0.0f;
    };
    struct Clip {
        std::string name;
        std::vector<Key> keys;
        // The wipe hides itself when the clip has ended (an opening leaves nothing to show).
        bool hideAtEnd = false;
    };

    static constexpr const char* CLOSE_CLIP = "CirpcleSplash 1";
    static constexpr const char* OPEN_CLIP = "CirpcleSplash 1-REVERSE";
    static constexpr const char* OPEN_DOUBLE_CLIP = "CirpcleSplash 1-REVERSE_DOUBLE";

    CircleSplash();

    std::vector<Clip> clips;
    // Radius of the opening in interface units.
    float holeRadius = 0.0f;

    // Plays the clip of that name from its start (replacing a running one);
    // false, with an error logged, when there is no such clip.
    bool Play(const std::string& clipName);
    bool isPlaying() const;
    const std::string& currentClip() const { return current_; }
    // An opening of this radius shows every point of the screen.
    float FullRadius() const;

    void Populate(platform::UiMesh& mesh) override;

    // Builds the wipe under `parent` (a canvas), hidden, anchored at the
    // canvas's lower-left corner so that screen pixels / scale factor place it.
    static CircleSplash* CreateDefault(platform::Transform* parent);

private:
    platform::Routine Run(Clip clip);
    float RadiusAt(const Clip& clip, float t) const;

    platform::Coroutine running_;
    std::string current_;
};
