/*
 * Checks `golfer` again on every call, so the reference may be set or cleared between calls
 * without telling the caller.
 */
#include "input/RurevShotTarget.h"

#include "golfer/RurevController.h"

using platform::Vector2;

namespace com::quillonstudio::input {

void RurevShotTarget::OnTouchDown() {
    if (golfer)
        golfer->OnTouchDown();
}

void RurevShotTarget::StartShotProcessInput() {
    if (golfer)
        golfer->StartShotProcessInput();
}

void RurevShotTarget::OnTouchMoved(Vector2 deltaTouch) {
    if (golfer)
        golfer->OnTouchMoved(deltaTouch);
}

bool RurevShotTarget::OnTouchUp(Vector2 deltaTouch) {
    return golfer && golfer->OnTouchUp(deltaTouch);
}

void RurevShotTarget::OnTouchCancel(Callback cancelFinished) {
    if (golfer) {
        golfer->OnTouchCancel(std::move(cancelFinished));
    } else if (cancelFinished) {
        // Runs inside the call, so the caller's continuation has finished before OnTouchCancel
        // returns.
        cancelFinished();
    }
}

}  // namespace com::quillonstudio::input
