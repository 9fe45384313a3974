/*
 * Saves the object's waking position in a field subclasses can read.
 */
#include "hole/common/ResetableGameObject.h"

#include "platform/engine/Transform.h"

void ResetableGameObject::Awake() {
    intialScenePosition = transform()->position();
}
