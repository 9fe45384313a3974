#pragma once

#include "ui/settings/SettingsHorizontalScrollElement.h"

// The options page: the sound slider, the intro, cloud and radio toggles and
// the progress reset; the controls carry their own behaviour.
class OptionsPanel : public SettingsHorizontalScrollElement {
    CF_COMPONENT(OptionsPanel)
};
