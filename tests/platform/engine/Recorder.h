/*
 * Supplies a component that tests attach to objects to see which hooks ran and in what order, and
 * that scene files can fill with values of several kinds. Hooks pass through Note, which puts the
 * label in front.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

// A behaviour that writes every hook it receives into a shared journal, so
// tests can assert the engine's call order.
class Recorder : public platform::Behaviour {
    CF_COMPONENT(Recorder)
public:
    // One journal for all Recorders in the program. It is kept until a test clears it, so entries
    // of an earlier engine stay in it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "r";
    int number = 0;
    float speed = 1.0f;
    bool flag = false;
    platform::Vector3 point;
    platform::Ref<platform::GameObject> other;
    platform::Ref<Recorder> peer;
    std::vector<platform::Ref<Recorder>> peers;

    // These names are the keys in scene files and also appear in load errors, as in
    // "Recorder.peers[0]".
    void Fields(platform::FieldVisitor& f) override {
        f.Field("label", label);
        f.Field("number", number);
        f.Field("speed", speed);
        f.Field("flag", flag);
        f.Field("point", point);
        f.Field("other", other);
        f.Field("peer", peer);
        f.Field("peers", peers);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};
