/*
 * Answers the game's input queries from the InputState last given to SetSource. Two variables
 * shared by the whole program decide the answer: without a source the queries give idle values,
 * and while pointers are blocked, touches and mouse buttons do too. Mouse position, wheel, keys
 * and pads ignore the block.
 */
#include "platform/input/Input.h"

#include "platform/input/InputState.h"

namespace platform {

namespace {
const InputState* current = nullptr;
bool blocked = false;
}

void Input::SetPointersBlocked(bool value) {
    blocked = value;
}
bool Input::pointersBlocked() {
    return blocked;
}

void Input::SetSource(const InputState* state) {
    // Only the pointer is kept, so the state must stay alive until another source or null is set.
    current = state;
}
const InputState* Input::source() {
    return current;
}

int Input::touchCount() {
    return current && !blocked ? current->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    // touchCount gives 0 under a block, and an index the game kept from before it gets an empty
    // touch here.
    if (!current || blocked || index < 0 || index >= current->touchCount())
        return Touch{};
    return current->touch(index);
}

bool Input::GetMouseButton(int button) {
    return current && !blocked && current->mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return current && !blocked && current->mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return current && !blocked && current->mouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    Vector2 p = current ? current->mousePosition() : Vector2{};
    return {p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return current ? current->mouseScrollDelta() : Vector2{};
}

bool Input::GetKey(KeyCode key) {
    return current && current->key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return current && current->keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return current && current->keyUp(key);
}

bool Input::padConnected() { return current && current->padConnected(); }
bool Input::GetPadButton(PadButton button) { return current && current->padButton(button); }
bool Input::GetPadButtonDown(PadButton button) { return current && current->padButtonDown(button); }
bool Input::GetPadButtonUp(PadButton button) { return current && current->padButtonUp(button); }
float Input::GetPadAxis(PadAxis axis) { return current ? current->padAxis(axis) : 0.0f; }

}  // namespace platform
