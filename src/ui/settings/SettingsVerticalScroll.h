#pragma once

#include "ui/lists/VerticalScroll.h"

// The column of a settings page: it moves only with the touches its page
// forwards (and the wheel over it, like every column).
class SettingsVerticalScroll : public VerticalScroll {
    CF_COMPONENT(SettingsVerticalScroll)
};
