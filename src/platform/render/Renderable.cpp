/*
 * Hands the shared sorting and mask settings to a visitor; an overriding class must call this to
 * include them.
 */
#include "platform/render/Renderable.h"

#include "platform/engine/FieldVisitor.h"

namespace platform {

void Renderable::Fields(FieldVisitor& f) {
    f.Field("sortingOrder", sortingOrder);
    f.Field("maskInteraction", maskInteraction);
}

}  // namespace platform
