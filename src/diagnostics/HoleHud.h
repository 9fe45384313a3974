#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class SceneController;

// A small developer overlay above the hole: hole, par and strokes, an optional
// frame-rate counter (F), and R to restart the hole.
class HoleHud : public platform::Behaviour {
    CF_COMPONENT(HoleHud)
public:
    platform::Ref<platform::Text> infoText;
    platform::Ref<platform::Text> fpsText;
    // Dark plates behind the texts, sized to them each frame, so they read on any sky.
    platform::Ref<platform::RectTransform> infoPlate;
    platform::Ref<platform::RectTransform> fpsPlate;
    bool showFps = false;

    // A hole's place in the authored level list: its number (1-based among the
    // played entries) and par; zero for both when the list does not hold it.
    struct ListedHole {
        int number = 0;
        int par = 0;
        bool operator==(const ListedHole&) const = default;
    };
    // Looked up in the level list of the start-up scene, for a hole opened on
    // its own (--scene), when no scene switcher carries the list.
    static ListedHole FromLevelList(const std::string& scene);

    void Start() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;

    // "Hole 3 · Par 3 · Strokes 2"; empty when no hole is being played.
    static std::string InfoLine(const SceneController* hole);

private:
    // What the info line is made from.
    struct InfoKey {
        const platform::Text* text = nullptr;
        const SceneController* hole = nullptr;
        int strikes = 0;
        int index = 0;
        int par = 0;
        std::string scene;
        const void* localization = nullptr;
        int language = -1;
        bool operator==(const InfoKey&) const = default;
    };
    InfoKey KeyOf(const SceneController* hole) const;
    void HandleKeys();
    void RefreshFps();
    static void FitPlate(platform::RectTransform* plate, const platform::Text* text);

    float smoothedDelta_ = 1.0f / 60.0f;
    platform::Ref<SceneController> hole_;
    InfoKey shownKey_;
    bool shown_ = false;
    bool menuHid_ = false;
};
