/*
 * Registers the settings column; all its behaviour comes from VerticalScroll.
 */
#include "ui/settings/SettingsVerticalScroll.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(SettingsVerticalScroll);
