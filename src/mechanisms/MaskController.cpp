/*
 * Switches a sprite mask on or off every frame, depending on whether the golfer's position lies
 * inside an area collider.
 */
#include "mechanisms/MaskController.h"

#include "golfer/RurevController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteMask.h"

CF_REGISTER_COMPONENT(MaskController);

void MaskController::Fields(platform::FieldVisitor& f) {
    f.Field("area", area);
    f.Field("enableIn", enableIn);
}

void MaskController::Start() {
    if (auto* rurev = platform::FindObjectOfType<RurevController>())
        player = rurev->transform();
    // An area wired in the scene wins; otherwise a collider on this same object is used.
    if (!area)
        area = GetComponent<platform::Collider2D>();
    spriteMask = GetComponent<platform::SpriteMask>();
}

void MaskController::Update() {
    if (!player || !area || !spriteMask)
        return;
    // One comparison serves both modes: inside with enableIn true gives on, inside with enableIn
    // false gives off, and outside gives the reverse.
    spriteMask->SetEnabled(area->OverlapPoint(player->position()) == enableIn);
}
