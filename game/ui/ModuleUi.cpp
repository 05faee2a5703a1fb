/*
 * Registers the UI's controls and decides which screen, windows and background are shown. A loaded
 * scene supplies the root with the containers and the overlay; controls come in through Add and go
 * out through Remove. Showing a screen or window puts it on its stack, and Back and the safe-area
 * update work from those stacks. Entries are handles, so each use first checks that the control
 * still exists.
 */
#include "game/ui/ModuleUi.h"

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/app/World.h"
#include "engine/data/Resources.h"
#include "game/ui/IReactive.h"
#include "game/ui/IWindowExit.h"
#include "game/ui/IWithoutOverlay.h"
#include "game/ui/UiAnimationFadeTween.h"
#include "game/ui/UiSceneReferences.h"

namespace Sources::UI {

void ModuleUi::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
    engine::World* world = engine::World::CurrentOrNull();
    UiSceneReferences* root = world ? world->FindFirst<UiSceneReferences>(true) : nullptr;
    if (!root) return;
    if (_scene) {
        engine::Log::Error("Multiply references of scene not supported. Required only one instance.");
        return;
    }
    // Stored before Initialize, so that calls it makes back into this module already find the
    // root.
    _scene = root;
    root->Initialize(this);
}

// Returns the control for a screen or window only. A background is registered yet gives nullptr,
// just like a component of no known kind, so null does not mean that nothing was added.
IControl* ModuleUi::Add(engine::Component* control) {
    if (auto* screen = dynamic_cast<IScreen*>(control)) {
        for (const auto& entry : _screens.Items())
            if (entry.Id() == control->Id()) engine::Log::Error("Screen {} already added", FullTypeName(typeid(*control)));
        _screens.Add(screen);
        return screen;
    }
    if (auto* window = dynamic_cast<IWindow*>(control)) {
        _windows.Add(window);
        return window;
    }
    if (auto* background = dynamic_cast<IBackground*>(control)) _backgrounds.Add(background);
    return nullptr;
}

void ModuleUi::Remove(engine::Component* control) {
    if (auto* screen = dynamic_cast<IScreen*>(control)) {
        _screens.Remove(screen);
        _screenStack.Remove(screen);
    }
    if (auto* window = dynamic_cast<IWindow*>(control)) {
        _windows.Remove(window);
        _windowStack.Remove(window);
        if (_windowStack.Count() == 0 && _scene && _scene->Overlay()) _scene->Overlay()->PlayHide();
    }
    if (auto* background = dynamic_cast<IBackground*>(control)) {
        if (_backgroundLast.Id() == control->Id()) _backgroundLast.Reset();
        _backgrounds.Remove(background);
    }
    // The scene root can be passed here as well; letting go of it allows the next loaded scene to
    // supply its own.
    if (_scene.Id() == control->Id()) _scene.Reset();
}

engine::GameObject* ModuleUi::LoadTemplate(bool window, const std::string& name, const std::string& missingText) {
    // For example, a window named "Shop" loads from "UI/Windows/Shop". A missing template throws,
    // while a missing container is only logged.
    std::string path = std::string(window ? "UI/Windows/" : "UI/Screens/") + name;
    engine::World& world = engine::World::Current();
    engine::GameObject* original = world.resources().LoadTemplate(path);
    if (!original) throw engine::InvalidOperationError(missingText + name + " not found");
    UiSceneReferences* root = _scene.Get();
    engine::Transform* container = root ? (window ? root->Windows() : root->Scenes()) : nullptr;
    // Without a container the control still exists (and the caller goes on), but outside any
    // canvas nothing draws it: say so.
    if (!container)
        engine::Log::Error("No UI root with a {} container is registered: {} is loaded at the scene root, outside any canvas",
                           window ? "windows" : "screens", path);
    return world.Instantiate(original, container);
}

// With no live screen on the stack the new one is shown at once; otherwise it waits for the top
// one to hide. The stack and _currentScreen change immediately in both cases, so they can be ahead
// of what is visible during the animation.
IScreen* ModuleUi::Show(IScreen* screen) {
    IScreen* top = _screenStack.Last();
    if (!top) {
        _screenStack.Add(screen);
        screen->UpdateSafeArea();
        screen->Show();
        _currentScreen = screen;
        return screen;
    }
    if (top == screen) return screen;
    screen->UpdateSafeArea();
    // The callback holds a handle, not a pointer, because the screen may be destroyed before the
    // hide finishes.
    engine::Ref<IScreen> next = screen;
    top->Hide([next] {
        if (IScreen* s = next.Get()) s->Show();
    });
    // Makes room before the add: with a limit of 10, a stack of 10 drops its oldest entry and is
    // back at 10 afterwards.
    if (_screenStack.Count() > kMaxScreenStack - 1) _screenStack.RemoveFirst();
    _screenStack.Add(screen);
    _currentScreen = screen;
    return screen;
}

void ModuleUi::PlayOverlay(bool show) {
    UiAnimationFadeTween* overlay = _scene ? _scene->Overlay() : nullptr;
    // Nothing plays when the overlay's active flag already matches the request, so a second window
    // opened over the first does not restart the fade.
    if (!overlay || overlay->gameObject()->activeSelf() == show) return;
    if (show) overlay->PlayShow();
    else overlay->PlayHide();
}

IWindow* ModuleUi::Show(IWindow* window) {
    window->UpdateSafeArea();
    // A unique window already on the stack keeps its place; any other window gets a further entry
    // each time it is shown.
    if (!(dynamic_cast<IUniqueWindow*>(window) && _windowStack.Contains(window))) _windowStack.Add(window);
    if (!dynamic_cast<IWithoutOverlay*>(window)) PlayOverlay(true);
    window->Show();
    return window;
}

void ModuleUi::Hide(IWindow* window) {
    if (window->IsActive()) window->Hide();
    _windowStack.Remove(window);
    // Another live window still needs the overlay, so it stays until the last one is gone.
    if (_windowStack.Last()) return;
    if (!dynamic_cast<IWithoutOverlay*>(window)) PlayOverlay(false);
}

void ModuleUi::HideAllWindows() {
    const auto& stack = _windowStack.Items();
    // Calls each window's own Hide, not the module's, which would erase entries from the list
    // being walked; the stack is cleared once, after the loop.
    for (size_t i = stack.size(); i-- > 0;)
        if (IWindow* window = stack[i].Get(); window && window->IsActive()) window->Hide();
    _windowStack.Clear();
    PlayOverlay(false);
}

IBackground* ModuleUi::GetBackground(const std::string& backgroundName) {
    // If several backgrounds share a name, the one registered first is returned.
    for (const auto& entry : _backgrounds.Items())
        if (IBackground* background = entry.Get(); background && background->Name() == backgroundName) return background;
    throw engine::InvalidOperationError("Background " + backgroundName + " not found");
}

void ModuleUi::ShowBackground(const std::string& backgroundName) {
    if (backgroundName.empty()) {
        if (IBackground* last = _backgroundLast.Get()) last->Hide();
        _backgroundLast.Reset();
        return;
    }
    // Throws for an unknown name before anything has changed, so the present background stays.
    IBackground* background = GetBackground(backgroundName);
    // Naming the background already shown keeps it: it is not hidden behind itself.
    Callback hidePrevious;
    if (engine::Ref<IBackground> previous = _backgroundLast; previous && previous.Get() != background)
        hidePrevious = [previous] {
            if (IBackground* p = previous.Get()) p->Hide();
        };
    // The previous background is hidden only once the new one reports that it is shown, so there
    // is no gap between them.
    background->Show(hidePrevious);
    _backgroundLast = background;
}

void ModuleUi::Back() {
    IWindow* top = _windowStack.Last();
    if (!top) {
        // Walks a copy, so the loop stays valid if showing a window changes the registry.
        std::vector<engine::Ref<IWindow>> windows = _windows.Items();
        for (size_t i = windows.size(); i-- > 0;)
            if (IWindow* window = windows[i].Get(); window && dynamic_cast<IWindowExit*>(window)) Show(window);
        return;
    }
    // Ignores the key while the top window is still animating, so a quick second press cannot act
    // on a window that is already closing.
    if (top->IsAnimated()) return;
    if (auto* reactive = dynamic_cast<IReactive*>(top)) {
        // On false the window stays on the stack; in neither case does the module hide it.
        if (reactive->Back()) _windowStack.Remove(top);
        return;
    }
    Hide(top);
}

void ModuleUi::Tick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
    engine::Rect area = engine::Screen::safeArea();
    // NaN is unequal even to itself, so without this check such an area would look changed on
    // every Tick.
    if (std::isnan(area.x) || std::isinf(area.x)) return;
    if (area == _safeArea) return;
    _safeArea = area;
    engine::Log::Info("Update safe area");
    // Only the top screen and the stacked windows are refitted here; a screen further down is
    // refitted when Show brings it back.
    if (IScreen* top = _screenStack.Last()) top->UpdateSafeArea();
    for (const auto& entry : _windowStack.Items())
        if (IWindow* window = entry.Get()) window->UpdateSafeArea();
}

} // namespace Sources::UI
