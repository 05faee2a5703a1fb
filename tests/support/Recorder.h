#pragma once
// Recorder: a test component that writes every lifecycle call it receives into a shared journal as
// "<object name>.<hook>", so tests can assert on the exact order of calls.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace engine::testing {

struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
    /// The entries that start with prefix, in order.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    void Clear() { entries.clear(); }
};

inline Journal& TheJournal() {
    static Journal journal;
    return journal;
}

class Recorder : public Component {
public:
    /// What the recorder calls itself in the journal; defaults to its object's name.
    std::string label;
    static void Reflect(Fields<Recorder>& f) { f("label", &Recorder::label); }

    void OnCreate() override { Log("OnCreate"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void PostUpdate() override { Log("PostUpdate"); }
    void PhysicsUpdate() override { Log("PhysicsUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Log(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Log("Quit"); }

    void Log(const std::string& hook) { TheJournal().Add((label.empty() ? gameObject()->name : label) + "." + hook); }
};

inline const bool g_recorderRegistered = ComponentRegistry::Instance().Register<Recorder>("TestRecorder");

} // namespace engine::testing
