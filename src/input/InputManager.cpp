#include "input/InputManager.h"

#include "platform/engine/ComponentRegistry.h"

namespace com::quillonstudio::input {

CF_REGISTER_COMPONENT(InputManager);

void InputManager::EnableInput() {
    inputEnabled_ = true;
}

void InputManager::EnableSingleFingerInput(bool enable) {
    singleFingerInputEnabled_ = enable;
}

}  // namespace com::quillonstudio::input
