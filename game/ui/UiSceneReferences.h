#pragma once
// UiSceneReferences: the UI root of a scene. It offers the containers under which backgrounds,
// screens and windows live, and the dimming overlay shown behind windows; when the UI module takes
// it as its root it registers every control found beneath it.
//
// Designer fields: _refBackgroundCanvas, _refScreens, _refWindows (transforms), _refWindowOverlay
// (the overlay's UiAnimationFadeTween).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
template <class C>
class Fields;
}

namespace Sources::UI {

class ModuleUi;
class UiAnimationFadeTween;

class UiSceneReferences : public engine::Component {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<UiSceneReferences>& f);

    /// The container of background controls.
    engine::Transform* Backgrounds() const { return _refBackgroundCanvas.Get(); }
    /// The container under which screens are instantiated.
    engine::Transform* Scenes() const { return _refScreens.Get(); }
    /// The container under which windows are instantiated.
    engine::Transform* Windows() const { return _refWindows.Get(); }
    /// The dimming overlay shown behind windows, or nullptr.
    UiAnimationFadeTween* Overlay() const { return _refWindowOverlay.Get(); }

    /// Registers with the module every control on this object and beneath it, inactive ones
    /// included, in hierarchy order.
    void Initialize(ModuleUi* ui);
    /// Unregisters this root from the game's UI module.
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _refBackgroundCanvas;
    engine::Ref<engine::Transform> _refScreens;
    engine::Ref<engine::Transform> _refWindows;
    engine::Ref<UiAnimationFadeTween> _refWindowOverlay;
};

} // namespace Sources::UI
