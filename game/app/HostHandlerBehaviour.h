#pragma once
// HostHandlerBehaviour: the component on the persistent host object "HostHandler". It receives the
// engine's callbacks and feeds the application event handler; it also runs routines on itself.
#include "engine/base/WallClock.h"
#include "engine/core/Component.h"
#include "game/app/IHostHandler.h"

namespace Sources {

class HostHandlerBehaviour : public engine::Component, public IHostHandler {
public:
    engine::Event<>& OnAppQuit() override { return _onAppQuit; }
    engine::Event<bool>& OnAppFocus() override { return _onAppFocus; }
    engine::Event<bool, TimeSpan>& OnAppPause() override { return _onAppPause; }
    engine::Event<>& OnAppStart() override { return _onAppStart; }
    engine::Event<>& OnUpdate() override { return _onUpdate; }
    engine::Event<>& OnLateUpdate() override { return _onLateUpdate; }
    void StartRoutine(engine::Routine routine) override { Component::StartRoutine(std::move(routine)); }
    void StopRoutine(const engine::Routine& routine) override { Component::StopRoutine(routine); }

    void OnCreate() override;
    void Start() override { _onAppStart.Raise(); }
    void Update() override { _onUpdate.Raise(); }
    void PostUpdate() override { _onLateUpdate.Raise(); }
    void OnApplicationFocus(bool focus) override { _onAppFocus.Raise(focus); }
    /// Pausing remembers the time; both pausing and resuming report the span since then.
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override { _onAppQuit.Raise(); }

private:
    engine::Event<> _onAppQuit;
    engine::Event<bool> _onAppFocus;
    engine::Event<bool, TimeSpan> _onAppPause;
    engine::Event<> _onAppStart;
    engine::Event<> _onUpdate;
    engine::Event<> _onLateUpdate;
    engine::WallClock::TimePoint _pauseTime;
};

} // namespace Sources
