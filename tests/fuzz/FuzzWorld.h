#pragma once
// FuzzWorld: the least world the readers need: objects made through the component registry, and
// templates from the shipped content folder. Fuzz targets share one for the whole run.
#include <memory>

#include "engine/core/ObjectWorld.h"
#include "engine/data/Resources.h"

namespace engine::fuzz {

class FuzzWorld final : public ObjectWorld {
public:
    FuzzWorld();
    Resources& resources() { return *_resources; }
    /// The one world of this run; also silences the log (readers log what they skip).
    static FuzzWorld& Shared();

private:
    std::unique_ptr<Component> MakeComponentLike(const Component& original) const override;
    void CopyComponentFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) const override;
    std::unique_ptr<Resources> _resources;
};

/// Throws away what a reader throws at bad input (a DataError); anything else escapes and is
/// reported by the fuzzer as a crash.
template <class F>
void IgnoringDataErrors(F&& read) {
    try {
        read();
    } catch (const DataError&) {
    }
}

} // namespace engine::fuzz
