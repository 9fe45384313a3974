/*
 * Exposes the authored hole entries to the field visitor as "list".
 */
#include "progression/SceneList.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(SceneList);

void SceneList::Fields(platform::FieldVisitor& f) {
    f.Field("list", list);
}
