/*
 * Registers the list and adds its paging switch to the base list's fields.
 */
#include "ui/testbed/TestSwipeList.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

CF_REGISTER_COMPONENT(TestSwipeList);

void TestSwipeList::Fields(platform::FieldVisitor& f) {
    SwipeScrollHorizontal::Fields(f);
    f.Field("paging", paging);
}
