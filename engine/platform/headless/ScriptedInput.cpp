#include "engine/platform/headless/ScriptedInput.h"

#include <array>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/data/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 6> kKinds{"pointer", "touch", "key", "focus", "pause", "quit"};

/// How a value appears in an error: texts quoted, numbers and flags as written.
std::string Found(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    return v.dump();
}

/// True for a whole number from least up to INT_MAX.
bool InIntRange(const Json& v, int least) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() >= static_cast<uint64_t>(least) && v.get<uint64_t>() <= INT_MAX;
    return v.is_number_integer() && v.get<int64_t>() >= least && v.get<int64_t>() <= INT_MAX;
}

/// Reads one event object; errors name the file and the event's index.
class EventReader {
public:
    EventReader(const Json& event, const std::string& file, size_t index)
        : _event(event), _file(file), _path("[" + std::to_string(index) + "]") {}

    /// The frame and the engine events of this entry (a key press gives a down and an up).
    int Read(std::vector<InputEvent>& out) const {
        if (!_event.is_object()) throw Error("expected an event object, found " + Found(_event));
        int frame = Frame();
        std::string kind = Kind();
        const Json& value = _event.at(kind);
        if (kind == "pointer" || kind == "touch") {
            CheckMembers(kind, kind == "touch" ? std::vector<std::string>{"finger", "x", "y"} : std::vector<std::string>{"x", "y"});
            out.push_back(Contact(kind, value));
        } else if (kind == "key") {
            CheckMembers(kind, {});
            KeyCode key = value.is_string() ? KeyFromName(value.get<std::string>()) : KeyCode::None;
            if (key == KeyCode::None) throw Error("\"key\": unknown key " + Found(value));
            // Pressed within the frame: down and up arrive together.
            out.push_back(InputEvent{InputEvent::Type::KeyDown, Vec2(0), 0, key, false});
            out.push_back(InputEvent{InputEvent::Type::KeyUp, Vec2(0), 0, key, false});
        } else {
            CheckMembers(kind, {});
            out.push_back(AppEvent(kind, value));
        }
        return frame;
    }

private:
    DataError Error(const std::string& what) const { return DataError(_file, _path, what); }
    std::string Member(const std::string& name) const { return "\"" + name + "\""; }

    int Frame() const {
        if (!_event.contains("frame")) throw Error("\"frame\" is missing");
        const Json& v = _event.at("frame");
        if (!InIntRange(v, 1)) throw Error("\"frame\": expected a frame number of 1 or more, found " + Found(v));
        return v.get<int>();
    }

    std::string Kind() const {
        std::string kind;
        for (const char* name : kKinds) {
            if (!_event.contains(name)) continue;
            if (!kind.empty()) throw Error("more than one event kind: " + Member(kind) + " and " + Member(name));
            kind = name;
        }
        if (kind.empty())
            throw Error("no event kind: expected one of \"pointer\", \"touch\", \"key\", \"focus\", \"pause\" or \"quit\"");
        return kind;
    }

    void CheckMembers(const std::string& kind, const std::vector<std::string>& allowed) const {
        for (const auto& [name, value] : _event.items()) {
            if (name == "frame" || name == kind) continue;
            bool ok = false;
            for (const std::string& a : allowed) ok = ok || a == name;
            if (!ok) throw Error("unexpected member " + Member(name) + " in a " + Member(kind) + " event");
        }
    }

    float Number(const std::string& name) const {
        if (!_event.contains(name)) throw Error(Member(name) + " is missing");
        const Json& v = _event.at(name);
        if (!v.is_number()) throw Error(Member(name) + ": expected a number, found " + Found(v));
        return v.get<float>();
    }

    InputEvent Contact(const std::string& kind, const Json& phase) const {
        using T = InputEvent::Type;
        bool touch = kind == "touch";
        InputEvent e;
        std::string p = phase.is_string() ? phase.get<std::string>() : "";
        if (p == "down") e.type = touch ? T::TouchDown : T::PointerDown;
        else if (p == "move") e.type = touch ? T::TouchMove : T::PointerMove;
        else if (p == "up") e.type = touch ? T::TouchUp : T::PointerUp;
        else throw Error(Member(kind) + ": expected \"down\", \"move\" or \"up\", found " + Found(phase));
        if (touch) {
            if (!_event.contains("finger")) throw Error("\"finger\" is missing");
            const Json& f = _event.at("finger");
            if (!InIntRange(f, 0))
                throw Error("\"finger\": expected a finger number of 0 or more, found " + Found(f));
            e.finger = f.get<int>();
        }
        // A release may say where it happened; a press or a move must.
        if (p != "up" || _event.contains("x") || _event.contains("y")) e.position = Vec2(Number("x"), Number("y"));
        return e;
    }

    /// A focus, pause or quit event.
    InputEvent AppEvent(const std::string& kind, const Json& v) const {
        using T = InputEvent::Type;
        InputEvent e;
        if (kind == "quit") {
            if (v != true) throw Error("\"quit\": expected true, found " + Found(v));
            e.type = T::Quit;
        } else {
            if (!v.is_boolean()) throw Error(Member(kind) + ": expected true or false, found " + Found(v));
            e.type = kind == "focus" ? T::Focus : T::Pause;
            e.flag = v.get<bool>();
        }
        return e;
    }

    const Json& _event;
    const std::string& _file;
    std::string _path;
};

} // namespace

ScriptedInput ScriptedInput::Load(const std::string& path) {
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) throw DataError(path, "", "cannot read the input script (missing or unreadable)");
    return Parse(*text, path);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, const std::string& file) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        size_t end = what.find("] ");  // drop the library's "[json.exception.parse_error.101] "
        throw DataError(file, "", "invalid JSON: " + (end == std::string::npos ? what : what.substr(end + 2)));
    }
    if (!json.is_array()) throw DataError(file, "", "expected a list of events, found " + Found(json));

    ScriptedInput script;
    std::vector<InputEvent> events;
    for (size_t i = 0; i < json.size(); ++i) {
        events.clear();
        int frame = EventReader(json[i], file, i).Read(events);
        for (const InputEvent& e : events) {
            script._byFrame[frame].push_back(e);
            script._hasQuit = script._hasQuit || e.type == InputEvent::Type::Quit;
        }
    }
    return script;
}

const std::vector<InputEvent>& ScriptedInput::EventsOf(int frame) const {
    static const std::vector<InputEvent> none;
    auto it = _byFrame.find(frame);
    return it == _byFrame.end() ? none : it->second;
}

} // namespace engine
