#include "mechanisms/GlassController.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(GlassController);

void GlassController::Break() {
    if (broken) return;
    broken = true;
    glassBroken.Invoke();
}
