#pragma once

namespace platform {

// Sizes an element asks of a layout group or a content size fitter, in
// interface units. Flexible sizes share out the room left over; -1 means
// "no opinion". The highest priority among an object's elements decides.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read, width first, then height
    // (a wrapped text's height depends on its width).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Something that places children or sizes itself; run top-down after the
// sizes are known, width first, then height.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace platform
