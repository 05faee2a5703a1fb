/*
 * Holds a scene's UI containers and links its controls to the UI module: Initialize hands them
 * over one by one, and OnDestroy withdraws this root.
 */
#include "game/ui/UiSceneReferences.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"
#include "game/ui/IControl.h"
#include "game/ui/ModuleUi.h"
#include "game/ui/UiAnimationFadeTween.h"

ENGINE_COMPONENT(Sources::UI::UiSceneReferences, "UiSceneReferences")

namespace Sources::UI {

void UiSceneReferences::Reflect(engine::Fields<UiSceneReferences>& f) {
    f("_refBackgroundCanvas", &UiSceneReferences::_refBackgroundCanvas)("_refScreens", &UiSceneReferences::_refScreens)(
        "_refWindows", &UiSceneReferences::_refWindows)("_refWindowOverlay", &UiSceneReferences::_refWindowOverlay);
}

void UiSceneReferences::Initialize(ModuleUi* ui) {
    // IControl and Component are separate bases of a control, so the dynamic_cast crosses from one
    // to the other on the same object.
    for (IControl* control : gameObject()->GetComponentsInChildren<IControl>(true))
        ui->Add(dynamic_cast<engine::Component*>(control));
}

void UiSceneReferences::OnDestroy() {
    if (Game::UI) Game::UI->Remove(this);
}

} // namespace Sources::UI
