#pragma once
// ModuleUi: the UI module — screen, window and background stacks.
// Stand-in until the UI module is built: it only records which screens were asked for, so the boot
// sequence keeps its call site and tests can see it.
#include <string>
#include <typeinfo>
#include <vector>

namespace Sources::UI {

class ModuleUi {
public:
    /// Shows the screen of type T (stand-in: records the request).
    template <class T>
    void Show() {
        shown.push_back(typeid(T).name());
    }
    /// The per-frame tick: answers the back key and refits controls (stand-in: counts calls).
    void Tick() { ++ticks; }

    std::vector<std::string> shown;
    int ticks = 0;
};

} // namespace Sources::UI
