#pragma once
// Slider: a value between minValue and maxValue, shown by a fill and a handle, set from code or by
// pressing and dragging along the slider's rectangle while it is interactable.
//
// The fill rectangle's anchors are kept spanning the slider from its start to the value's fraction
// and the handle rectangle's anchors sit at that fraction (along the slider's direction; across it
// they span the whole slider), so a renderer draws the bar from the rectangles alone.
//
// Designer fields (defaults in brackets), besides Selectable's: minValue [0]; maxValue [1];
// wholeNumbers [false] rounds the value to whole numbers; value [0]; direction [LeftToRight]
// ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"); fillRect [none]; handleRect [none]
// (RectTransforms, usually children of the slider).
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <class E>
struct EnumNames;
inline constexpr const char* kSliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
/// The names data files use for the values.
template <>
struct EnumNames<SliderDirection> {
    static inline const char* const* names = kSliderDirectionNames;
    static constexpr int count = 4;
};

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    /// Raised with the new value each time the value changes.
    Event<float> onValueChanged;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Slider>& f);

    /// The value, within [minValue, maxValue] (and whole when wholeNumbers).
    float value() const;
    /// Sets the value, clamped to [minValue, maxValue] (and rounded when wholeNumbers); moves the
    /// fill and handle; onValueChanged is raised only when the value changes.
    void SetValue(float value);
    /// As SetValue, without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    /// Where the value lies between minValue and maxValue, in [0, 1] (0 when they are equal).
    float normalizedValue() const;
    /// Sets the value at this fraction between minValue and maxValue (clamped to [0, 1]).
    void SetNormalizedValue(float fraction);

    /// Brings the fill and handle in line with the value.
    void OnEnable() override;
    /// Sets the value from where the pointer went down along the slider.
    void OnPointerDown(const PointerEvent& event) override;
    /// Sets the value from where the pointer is along the slider.
    void OnDrag(const PointerEvent& event) override;

private:
    float Constrain(float value) const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    float _value = 0;
};

} // namespace engine
