#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "progression/SceneListItem.h"

// The authored level list, every entry in play order (included or not).
class SceneList : public platform::Component {
    CF_COMPONENT(SceneList)
public:
    std::vector<SceneListItem> list;

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
