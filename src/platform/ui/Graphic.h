#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UiMesh.h"

namespace platform {

class Canvas;
class RectTransform;

// Base of everything an interface draws (images, texts). Its opacity is
// colour alpha × its own cross-fade alpha × the canvas groups above it, so a
// fade never disturbs the colour and a colour change never ends a fade.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether the element catches touches (it then also hides what is below
    // it from them, even when fully transparent).
    bool raycastTarget = true;

    // Fades the cross-fade alpha to `alpha` over `duration` seconds of game
    // time (real time with ignoreTimeScale). A new fade replaces a running one;
    // a zero duration, or an inactive object, sets the alpha at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The cross-fade alpha (1 until faded).
    float GetAlpha() const { return fadeAlpha_; }
    // Sets the cross-fade alpha at once (a running fade carries on from there).
    void SetAlpha(float alpha) { fadeAlpha_ = alpha; }
    bool isFading() const;

    // A colour multiplied in by buttons for their pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The picture in the element's own space, before colour and alpha.
    virtual void Populate(UiMesh& mesh) = 0;
    // Whether a screen point hits the element (its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Whether Populate already wrote `color` into the vertices (texts, whose
    // tagged colours replace it); otherwise the canvas multiplies it in.
    virtual bool colorInVertices() const { return false; }

    void Awake() override;
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    Routine Fade(float from, float to, float duration, bool ignoreTimeScale);

    float fadeAlpha_ = 1.0f;
    Color tint_ = Color::white();
    Coroutine fade_;
};

}  // namespace platform
