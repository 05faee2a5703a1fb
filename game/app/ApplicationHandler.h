#pragma once
// ApplicationHandler: the game's own source of application events, and a runner of routines for
// objects that are not scene components. Until Initialize it queues routine starts; afterwards the
// persistent host object "HostHandler" feeds it.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/app/IHostHandler.h"

namespace Sources {

class HostHandlerBehaviour;

class ApplicationHandler : public IHostHandler {
public:
    ApplicationHandler();

    engine::Event<>& OnAppQuit() override { return _onAppQuit; }
    engine::Event<bool>& OnAppFocus() override { return _onAppFocus; }
    engine::Event<bool, TimeSpan>& OnAppPause() override { return _onAppPause; }
    engine::Event<>& OnAppStart() override { return _onAppStart; }
    engine::Event<>& OnUpdate() override { return _onUpdate; }
    engine::Event<>& OnLateUpdate() override { return _onLateUpdate; }
    /// Starts the routine on the host, or queues it until Initialize.
    void StartRoutine(engine::Routine routine) override;
    /// Removes a queued routine, or stops one running on the host.
    void StopRoutine(const engine::Routine& routine) override;

    /// Creates the host object "HostHandler", starts the queued routines and forwards its events.
    void Initialize();

private:
    std::optional<std::vector<engine::Routine>> _routines;
    engine::Ref<HostHandlerBehaviour> _behaviour;
    engine::Event<> _onAppQuit;
    engine::Event<bool> _onAppFocus;
    engine::Event<bool, TimeSpan> _onAppPause;
    engine::Event<> _onAppStart;
    engine::Event<> _onUpdate;
    engine::Event<> _onLateUpdate;
};

} // namespace Sources
