#pragma once

#include <memory>
#include <string>

#include "audio/Radio.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "support/AudioTestSupport.h"
#include "support/TempDataDir.h"

// The silent backend with the build's sound bank, the repository's assets and
// a fresh preference store in a temporary directory.
class AudioFixture : public audiotest::SilentAudio {
protected:
    void SetUp() override {
        data = std::make_unique<TempDataDir>();
        platform::Time::Reset();
        platform::Random::InitState(11);
        SilentAudio::SetUp();
    }
    void TearDown() override {
        SilentAudio::TearDown();
        data.reset();
    }

    // A manager holding the bank's full table.
    SoundManager* MakeManager(const std::string& name = "SoundManager") {
        auto* go = platform::GameObject::Create(name);
        go->SetActive(false);
        auto* m = go->AddComponent<SoundManager>();
        m->clips = SoundManager::BankTable();
        go->SetActive(true);
        return m;
    }

    platform::AudioSource* Source(const std::string& name) {
        return platform::GameObject::Create(name)->AddComponent<platform::AudioSource>();
    }

    // A radio with its three sources, as the persistent interface holds it.
    Radio* MakeRadio() {
        auto* go = platform::GameObject::Create("Radio");
        go->SetActive(false);
        // The broadcast's source comes first on the object, as in the prefab:
        // the radio arms it when it wakes.
        auto* broadcast = go->AddComponent<platform::AudioSource>();
        auto* r = go->AddComponent<Radio>();
        r->radioSource = broadcast;
        r->interfirenceSource = Source("Interference1");
        r->interfirenceSource->SetClip(platform::AudioClip::Find("RadioInterference1"));
        r->interfirenceSource->SetLoop(true);
        r->interfirenceSource2 = Source("Interference2");
        r->interfirenceSource2->SetClip(platform::AudioClip::Find("RadioInterference2"));
        r->interfirenceSource2->SetLoop(true);
        go->SetActive(true);
        return r;
    }

    std::unique_ptr<TempDataDir> data;
};
