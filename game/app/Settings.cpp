/*
 * Names the three switches for the stored record and sends their setters through one shared Set.
 */
#include "game/app/Settings.h"

#include "engine/data/Reflection.h"

namespace Sources {

void Settings::Reflect(engine::Fields<Settings>& f) {
    f("_soundOn", &Settings::_soundOn)("_musicOn", &Settings::_musicOn)("_notificationsOn", &Settings::_notificationsOn);
}

void Settings::Set(bool& field, bool value, engine::Event<bool>& changed) {
    if (field == value) return;
    // Stored before the event is raised, so a subscriber that reads the getter already sees the
    // new value.
    field = value;
    changed.Raise(value);
}

void Settings::SetSoundOn(bool value) { Set(_soundOn, value, OnSoundChanged); }
void Settings::SetMusicOn(bool value) { Set(_musicOn, value, OnMusicChanged); }
void Settings::SetNotificationsOn(bool value) { Set(_notificationsOn, value, OnNotificationsChanged); }

} // namespace Sources
