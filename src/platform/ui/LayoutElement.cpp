/*
 * Registers the layout element as a component and passes its settings, under fixed names, to
 * whatever visitor walks its fields.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {

CF_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Fields(FieldVisitor& f) {
    f.Field("ignoreLayout", ignoreLayout);
    f.Field("minWidth", minWidthValue);
    f.Field("minHeight", minHeightValue);
    f.Field("preferredWidth", preferredWidthValue);
    f.Field("preferredHeight", preferredHeightValue);
    f.Field("flexibleWidth", flexibleWidthValue);
    f.Field("flexibleHeight", flexibleHeightValue);
    // Visited under another name than the member's: this is the value layoutPriority() returns.
    f.Field("layoutPriority", priority);
}

}  // namespace platform
