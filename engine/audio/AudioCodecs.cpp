/*
 * Converts audio fields between JSON text and shared assets. Reading hands the content path to the
 * audio system of the context's world and turns its DataError into an error of the load context;
 * writing rebuilds the text from the asset itself. Null JSON and an empty pointer stand for each
 * other in both directions.
 */
#include "engine/audio/AudioCodecs.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectWorld.h"

namespace engine {

namespace {
/// The audio of the world the file is read into.
AudioSystem& Audio(LoadContext& ctx) {
    if (!ctx.world) throw ctx.Error("sounds load only into a world");
    return ctx.world->system<AudioSystem>();
}
} // namespace

void Codec<std::shared_ptr<AudioClip>>::Read(const Json& v, std::shared_ptr<AudioClip>& out, LoadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) ThrowWrongType(ctx, "a sound's content path or null", v);
    try {
        out = Audio(ctx).LoadClip(v.get<std::string>());
    } catch (const DataError& e) {
        throw ctx.Error(e.what());
    }
}

Json Codec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v, SaveContext&) {
    if (!v) return nullptr;
    return v->contentPath().empty() ? v->name() : v->contentPath();
}

void Codec<std::shared_ptr<AudioMixerGroup>>::Read(const Json& v, std::shared_ptr<AudioMixerGroup>& out, LoadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    const char* wanted = "\"<mixer content path>:<group>\" or null";
    if (!v.is_string()) ThrowWrongType(ctx, wanted, v);
    const std::string text = v.get<std::string>();
    // Splitting at the last colon lets the mixer path contain colons, but not the group name.
    const size_t colon = text.rfind(':');
    // Rejects text without a colon, with an empty path (":Sound") or with an empty group
    // ("audio/MainMixer:").
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) ThrowWrongType(ctx, wanted, v);
    const std::string mixerPath = text.substr(0, colon);
    const std::string groupName = text.substr(colon + 1);
    std::shared_ptr<AudioMixer> mixer;
    try {
        mixer = Audio(ctx).LoadMixer(mixerPath);
    } catch (const DataError& e) {
        throw ctx.Error(e.what());
    }
    // The group handle shares ownership of the mixer, so it stays valid once the local mixer
    // pointer is gone. For an unknown group, out is already null when the error is thrown.
    out = mixer->FindGroup(groupName);
    if (!out) throw ctx.Error("mixer \"" + mixerPath + "\" has no group \"" + groupName + "\"");
}

Json Codec<std::shared_ptr<AudioMixerGroup>>::Write(const std::shared_ptr<AudioMixerGroup>& v, SaveContext&) {
    if (!v) return nullptr;
    return v->audioMixer().contentPath() + ":" + v->name();
}

} // namespace engine
