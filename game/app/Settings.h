#pragma once
// Settings: the sound, music and notification switches of the stored session, with change events.
#include "engine/base/Event.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class Settings {
public:
    bool SoundOn() const { return _soundOn; }
    bool MusicOn() const { return _musicOn; }
    bool NotificationsOn() const { return _notificationsOn; }
    /// Each setter stores a new value and then raises its event with it; the same value does nothing.
    void SetSoundOn(bool value);
    void SetMusicOn(bool value);
    void SetNotificationsOn(bool value);

    engine::Event<bool> OnSoundChanged;
    engine::Event<bool> OnMusicChanged;
    engine::Event<bool> OnNotificationsChanged;

    static void Reflect(engine::Fields<Settings>& f);

private:
    static void Set(bool& field, bool value, engine::Event<bool>& changed);
    bool _soundOn = true;
    bool _musicOn = true;
    bool _notificationsOn = true;
};

} // namespace Sources
