#pragma once
// IGameplayListener: the receiver of the throw mode's events (the in-game screen).
namespace Sources {

class IGameplayListener {
public:
    virtual ~IGameplayListener() = default;
    /// The presentation of the level begins.
    virtual void OnBeginPresentationLevel() = 0;
    /// The presentation of the level is over.
    virtual void OnEndPresentationLevel() = 0;
    /// A throw has begun (a force was chosen).
    virtual void OnBeginActionThrowing() = 0;
    /// The throw is over.
    virtual void OnEndActionThrowing() = 0;
    /// The game has ended; isFail is true when it was lost.
    virtual void OnEndGame(bool isFail) = 0;
};

} // namespace Sources
