/*
 * Builds a mixer from JSON and gives access to its groups and parameters by name. FromJson first
 * reads the data into plain entry structs, then checks and links them in list order, groups before
 * parameters, because parameters point at groups. A parameter holds no value of its own: SetFloat
 * and GetFloat work directly on the volume of its group, which AudioMixerGroup::Gain reads.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/data/RecordContext.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

struct GroupEntry {
    std::string name;
    std::string parent;
    static void Reflect(Fields<GroupEntry>& f) { f("name", &GroupEntry::name)("parent", &GroupEntry::parent); }
};

struct ParameterEntry {
    std::string name;
    std::string group;
    float defaultValue = 0;  // decibels
    static void Reflect(Fields<ParameterEntry>& f) {
        f("name", &ParameterEntry::name)("group", &ParameterEntry::group)("default", &ParameterEntry::defaultValue);
    }
};

struct MixerEntry {
    std::vector<GroupEntry> groups;
    std::vector<ParameterEntry> parameters;
    static void Reflect(Fields<MixerEntry>& f) { f("groups", &MixerEntry::groups)("parameters", &MixerEntry::parameters); }
};

// Builds the path quoted in errors: "groups", 2 and "parent" give "groups[2].parent".
std::string At(const char* list, size_t index, const char* field) {
    return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

} // namespace

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const Json& json, const std::string& file, std::string contentPath) {
    MixerEntry entry;
    RecordContext ctx(file, nullptr);
    ReadRecord(json, entry, ctx);
    if (entry.groups.empty()) throw DataError(file, "groups", "a mixer needs at least one group");

    // A shared_ptr must own the mixer before the loops below, since FindGroup calls
    // shared_from_this, which throws on an unowned object. The private constructor rules out
    // make_shared.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->_contentPath = std::move(contentPath);
    for (size_t i = 0; i < entry.groups.size(); ++i) {
        const GroupEntry& g = entry.groups[i];
        if (g.name.empty()) throw DataError(file, At("groups", i, "name"), "a group needs a name");
        if (mixer->FindGroup(g.name)) throw DataError(file, At("groups", i, "name"), "a second group \"" + g.name + "\"");
        AudioMixerGroup* parent = nullptr;
        if (!g.parent.empty()) {
            // Only groups already added can be found, so a group cannot name itself or a later one
            // as parent. This keeps parent chains free of cycles, which Gain relies on to end. The
            // raw pointer stays valid because the mixer owns the group.
            parent = mixer->FindGroup(g.parent).get();
            if (!parent) throw DataError(file, At("groups", i, "parent"), "no group \"" + g.parent + "\" listed before it");
        }
        // Each group has its own allocation, so pointers held by child groups and parameters
        // survive growth of the vector.
        mixer->_groups.push_back(std::make_unique<AudioMixerGroup>(*mixer, g.name, parent));
    }
    for (size_t i = 0; i < entry.parameters.size(); ++i) {
        const ParameterEntry& p = entry.parameters[i];
        if (p.name.empty()) throw DataError(file, At("parameters", i, "name"), "a parameter needs a name");
        if (mixer->FindParameter(p.name))
            throw DataError(file, At("parameters", i, "name"), "a second parameter \"" + p.name + "\"");
        AudioMixerGroup* group = mixer->FindGroup(p.group).get();
        if (!group) throw DataError(file, At("parameters", i, "group"), "no group \"" + p.group + "\"");
        // One parameter per group at most: the value lives in the group, so two parameters would
        // overwrite each other.
        for (const Parameter& other : mixer->_parameters)
            if (other.group == group)
                throw DataError(file, At("parameters", i, "group"), "group \"" + p.group + "\" already has parameter \"" +
                                                                        other.name + "\"");
        group->_volume = p.defaultValue;
        mixer->_parameters.push_back(Parameter{p.name, group});
    }
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    // The aliasing constructor makes a pointer to the group that counts as a reference to the
    // whole mixer; the group itself is still deleted by its unique_ptr.
    for (const auto& group : _groups)
        if (group->name() == name) return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group.get());
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* p = FindParameter(name);
    if (p) p->group->_volume = decibels;
    return p != nullptr;
}

// Leaves value untouched when the name is unknown.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = FindParameter(name);
    if (p) value = p->group->_volume;
    return p != nullptr;
}

} // namespace engine
