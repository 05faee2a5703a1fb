#pragma once
// ISceneReference: the mark of a scene component that a scene's SceneReferences collects.
// A component inherits it alongside engine::Component.

namespace Sources {

class ISceneReference {
public:
    virtual ~ISceneReference() = default;
};

} // namespace Sources
