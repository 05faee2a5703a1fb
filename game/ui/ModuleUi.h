#pragma once
// ModuleUi: the single owner of the game's screens, windows and backgrounds (`Game::UI`).
//
// Code asks for a control by its type: one that already exists under the UI root is reused,
// otherwise one is instantiated from the resource "UI/Screens/<type>" or "UI/Windows/<type>". The
// module keeps a screen history stack (at most 13 entries) and a window stack, shows a dimming
// overlay behind windows, switches named backgrounds, answers the back key and refits the controls
// when the device's safe area changes. When a scene has loaded, the module takes the UI root
// (UiSceneReferences) found in the loaded scenes (Game routes the world's scene loads to it).
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneManager.h"
#include "game/ui/ControlList.h"
#include "game/ui/IBackground.h"
#include "game/ui/IScreen.h"
#include "game/ui/IUniqueWindow.h"
#include "game/ui/IWindow.h"
#include "game/ui/TypeName.h"

namespace Sources::UI {

class UiSceneReferences;

class ModuleUi {
public:
    ModuleUi() = default;
    ModuleUi(const ModuleUi&) = delete;
    ModuleUi& operator=(const ModuleUi&) = delete;

    /// The screen most recently passed to Show(IScreen*), or nullptr.
    IScreen* CurrentScreen() const { return _currentScreen.Get(); }
    /// The number of entries on the window stack.
    int ActiveWindowsCount() const { return static_cast<int>(_windowStack.Count()); }

    /// Finds or loads the control of type T and shows it as a screen or a window; throws
    /// engine::InvalidOperationError "Control not found: <type>" for any other type, and the
    /// loading errors of a missing template.
    template <class T>
    T* Show();
    /// Makes a screen the top of the screen stack; the old top hides first and the new one shows at
    /// the old one's continue point.
    IScreen* Show(IScreen* screen);
    /// Opens a window on top of the window stack (with the overlay behind it).
    IWindow* Show(IWindow* window);
    /// Switches to the named background (naming the one shown keeps it); an empty name only hides
    /// the current one. Throws
    /// engine::InvalidOperationError "Background <name> not found".
    void ShowBackground(const std::string& backgroundName);
    /// Closes a window (hiding the overlay when no window is left).
    void Hide(IWindow* window);
    /// Closes the topmost open window of type T; returns it, or nullptr when none is open.
    template <class T>
    T* Hide();
    /// Closes every open window.
    void HideAllWindows();
    /// Registers a control; returns it for a screen or a window, nullptr otherwise.
    IControl* Add(engine::Component* control);
    /// Unregisters a control (taking it off the stacks) or the UI root.
    void Remove(engine::Component* control);
    /// Per-frame work: the back key, then the safe area.
    void Tick();
    /// The back action: closes the top window, or opens the exit windows when none is open.
    void Back();
    /// A scene has loaded: takes the first UI root of the loaded scenes as this module's root and
    /// registers its controls (a second root is an error).
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

    /// The registered UI root, or nullptr.
    UiSceneReferences* Scene() const { return _scene.Get(); }
    /// The screen history stack, oldest first (for inspection).
    const ControlList<IScreen>& ScreenStack() const { return _screenStack; }
    /// The open windows, bottom first (for inspection).
    const ControlList<IWindow>& WindowStack() const { return _windowStack; }

    /// The most entries the screen stack holds.
    static constexpr size_t kMaxScreenStack = 13;

private:
    template <class T>
    T* Get();
    IBackground* GetBackground(const std::string& backgroundName);
    /// Instantiates the resource "<folder><name>" under the root's screens or windows container (at
    /// the scene root, with an error logged, when no UI root is registered); throws
    /// missingText + name + " not found" when there is no such resource.
    engine::GameObject* LoadTemplate(bool window, const std::string& name, const std::string& missingText);
    template <class T>
    T* LoadControl(bool window, const std::string& missingText);
    /// Shows or hides the root's overlay when it exists and is in the other state.
    void PlayOverlay(bool show);

    engine::Ref<IScreen> _currentScreen;
    ControlList<IScreen> _screens{32};
    ControlList<IWindow> _windows{32};
    ControlList<IBackground> _backgrounds{32};
    ControlList<IScreen> _screenStack{32};
    ControlList<IWindow> _windowStack{4};
    engine::Ref<IBackground> _backgroundLast;
    engine::Ref<UiSceneReferences> _scene;
    engine::Rect _safeArea{0, 0, 0, 0};
};

template <class T>
T* ModuleUi::LoadControl(bool window, const std::string& missingText) {
    std::string name = ShortTypeName(typeid(T));
    engine::GameObject* instance = LoadTemplate(window, name, missingText);
    T* control = instance->GetComponent<T>();
    if (!control) throw engine::InvalidOperationError("UI template " + name + " has no " + name + " component on its root");
    Add(control);
    return control;
}

template <class T>
T* ModuleUi::Get() {
    if constexpr (std::is_base_of_v<IScreen, T>) {
        for (const auto& screen : _screens.Items())
            if (T* found = dynamic_cast<T*>(screen.Get())) return found;
        engine::Log::Info("Load Screen");
        return LoadControl<T>(false, "Screen template ");
    } else if constexpr (std::is_base_of_v<IWindow, T>) {
        for (const auto& entry : _windows.Items()) {
            T* found = dynamic_cast<T*>(entry.Get());
            if (found && (dynamic_cast<IUniqueWindow*>(found) || !found->IsActive())) return found;
        }
        engine::Log::Info("Load window {}", ShortTypeName(typeid(T)));
        return LoadControl<T>(true, "Windows template ");
    } else {
        return nullptr;
    }
}

template <class T>
T* ModuleUi::Show() {
    T* control = Get<T>();
    if constexpr (std::is_base_of_v<IScreen, T>) {
        if (control) {
            Show(static_cast<IScreen*>(control));
            return control;
        }
    } else if constexpr (std::is_base_of_v<IWindow, T>) {
        if (control) {
            Show(static_cast<IWindow*>(control));
            return control;
        }
    }
    throw engine::InvalidOperationError("Control not found: " + FullTypeName(typeid(T)));
}

template <class T>
T* ModuleUi::Hide() {
    const auto& stack = _windowStack.Items();
    for (size_t i = stack.size(); i-- > 0;)
        if (T* found = dynamic_cast<T*>(stack[i].Get())) {
            Hide(static_cast<IWindow*>(found));
            return found;
        }
    return nullptr;
}

} // namespace Sources::UI
