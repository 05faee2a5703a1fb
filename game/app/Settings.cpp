#include "game/app/Settings.h"

namespace Sources {

void Settings::Set(bool& field, bool value, engine::Event<bool>& changed) {
    if (field == value) return;
    field = value;
    changed.Raise(value);
}

void Settings::SetSoundOn(bool value) { Set(_soundOn, value, OnSoundChanged); }
void Settings::SetMusicOn(bool value) { Set(_musicOn, value, OnMusicChanged); }
void Settings::SetNotificationsOn(bool value) { Set(_notificationsOn, value, OnNotificationsChanged); }

} // namespace Sources
