#pragma once

namespace com::quillonstudio::input {

// What the gesture machine tells the tutorial guide of the first hole.
class GuideTarget {
public:
    virtual ~GuideTarget() = default;

    // A finger rested long enough to arm a shot.
    virtual void CompletePressDown() = 0;
    // True while the guide does not allow a shot yet.
    virtual bool isShotBlocked() = 0;
    // An armed shot was taken back.
    virtual void CancelTouch() = 0;
    // Gestures are accepted again: the guide may show its next step.
    virtual void ShouldLoadGuide() = 0;
};

}  // namespace com::quillonstudio::input
