#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
}

// The hole camera's background loop: the three ambient clips in a fresh
// random order each cycle, never one twice in a cycle.
class CameraSoundController : public platform::Behaviour {
    CF_COMPONENT(CameraSoundController)
public:
    std::vector<int> indexList = {0, 1, 2};
    std::vector<int> currentIndexList;
    int currentIndex = 0;

    platform::AudioSource* source() const { return source_.get(); }

    void Start() override;
    void Update() override;

private:
    void PlayNext();
    platform::Ref<platform::AudioSource> source_;
};
