/*
 * Gives a settings page its scene flag for a vertical list and a default touch handler that drops
 * the touch, for pages with a list to override.
 */
#include "ui/settings/SettingsHorizontalScrollElement.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

CF_REGISTER_COMPONENT(SettingsHorizontalScrollElement);

void SettingsHorizontalScrollElement::Fields(platform::FieldVisitor& f) {
    ScrollListElement::Fields(f);
    f.Field("hasVecticalList", hasVecticalList);
}

void SettingsHorizontalScrollElement::PassTouchToVertical(const platform::Touch&) {}
