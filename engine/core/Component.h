#pragma once
// Component: behaviour attached to a GameObject. The world calls the lifecycle hooks below in the
// frame order written down in World.h; override the ones you need.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    /// The steps of a frame with a hook per component: the world visits a component only in the
    /// steps whose hooks its type overrides.
    enum Steps : uint8_t { UpdateStep = 1, PostUpdateStep = 2, PhysicsUpdateStep = 4, EveryStep = 7 };
    /// The steps whose hooks T (or a base between it and Component) overrides.
    template <class T>
    static constexpr uint8_t StepsOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::Update), Hook> ? 0 : UpdateStep) |
               (std::is_same_v<decltype(&T::PostUpdate), Hook> ? 0 : PostUpdateStep) |
               (std::is_same_v<decltype(&T::PhysicsUpdate), Hook> ? 0 : PhysicsUpdateStep);
    }
    /// A new component of type T, to be visited in the steps T has hooks for (one made otherwise is
    /// visited in every step).
    template <class T, class... A>
    static std::unique_ptr<T> Make(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        component->_steps = StepsOf<T>();
        return component;
    }
    /// The steps the world visits this component in.
    uint8_t steps() const { return _steps; }

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    /// False when disabled, or refused.
    bool enabled() const { return _enabled && !_refused; }
    /// Enables or disables the component; OnEnable/OnDisable follow when its object is active.
    void SetEnabled(bool enabled);
    /// True when loading found a required reference of this component unset or broken: it counts
    /// as disabled whatever SetEnabled says, and none of its hooks runs.
    bool refused() const { return _refused; }
    /// Loading's verdict on the component's required references (before it goes live).
    void SetRefused(bool refused);
    /// True when enabled and its object is active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const;

    // ---- lifecycle hooks -----------------------------------------------------------------------
    /// Once, when the component first goes live with its object active (at creation, usually).
    virtual void OnCreate() {}
    /// Each time it becomes enabled and active.
    virtual void OnEnable() {}
    /// Once, before its first Update.
    virtual void Start() {}
    /// Every frame while enabled and active.
    virtual void Update() {}
    /// Every frame after all Update work, routines and timers.
    virtual void PostUpdate() {}
    /// Every physics step while enabled and active.
    virtual void PhysicsUpdate() {}
    /// Each time it stops being enabled and active (also just before destruction).
    virtual void OnDisable() {}
    /// Once, when it is destroyed (with its object, or alone).
    virtual void OnDestroy() {}
    /// The application gained (true) or lost (false) focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The application is quitting.
    virtual void OnApplicationQuit() {}
    // Physics callbacks, delivered in the physics step to every component of the objects involved.
    virtual void OnTriggerBegin(Collider* /*other*/) {}
    virtual void OnContactBegin(const Collision& /*collision*/) {}
    virtual void OnContactStay(const Collision& /*collision*/) {}

    // ---- routines and timers owned by this component --------------------------------------------
    /// Starts a routine owned by this component; runs up to its first wait before returning.
    /// Refused (logged) when the object is inactive. Routines stop when the object is deactivated
    /// or the component destroyed.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();
    /// Calls fn once after seconds of game time; cancelled when this component is destroyed.
    TimerHandle After(float seconds, std::function<void()> fn);
    /// Calls fn once on the next frame; cancelled when this component is destroyed.
    TimerHandle NextFrame(std::function<void()> fn);
    void CancelTimer(TimerHandle timer);

    // ---- lookups on the same object --------------------------------------------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(const std::string& tag) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ObjectWorld;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _refused = false;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable was called and OnDisable not yet
    bool _destroyDelivered = false; // OnDestroy was called (a tree destroyed with parts of it finishes them twice)
    bool _live = false;             // registered in the world's lists
    bool _listed = false;           // in the lists of its steps: live, active and enabled
    uint8_t _steps = EveryStep;
    uint64_t _liveOrder = 0;        // when it went live: the world's lists keep this order
};

} // namespace engine
