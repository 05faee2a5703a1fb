#pragma once
// HostLoopBehaviour: the component on the frame loop's persistent host object "[Loop]". It turns
// the engine's callbacks into plain events for Loop.
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace GameKit::Core {

class HostLoopBehaviour : public engine::Component {
public:
    engine::Event<> StartEvent;
    engine::Event<> QuitEvent;
    engine::Event<bool> FocusEvent;
    engine::Event<bool> PauseEvent;
    engine::Event<> UpdateEvent;
    engine::Event<> LateUpdateEvent;
    engine::Event<> FixedUpdateEvent;

    void Start() override { StartEvent.Raise(); }
    void Update() override { UpdateEvent.Raise(); }
    void PostUpdate() override { LateUpdateEvent.Raise(); }
    void PhysicsUpdate() override { FixedUpdateEvent.Raise(); }
    void OnApplicationFocus(bool focus) override { FocusEvent.Raise(focus); }
    void OnApplicationPause(bool pause) override { PauseEvent.Raise(pause); }
    void OnApplicationQuit() override { QuitEvent.Raise(); }
};

} // namespace GameKit::Core
