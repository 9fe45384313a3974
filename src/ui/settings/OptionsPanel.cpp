#include "ui/settings/OptionsPanel.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(OptionsPanel);
