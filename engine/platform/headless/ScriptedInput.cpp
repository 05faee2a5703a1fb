#include "engine/platform/headless/ScriptedInput.h"

#include <array>
#include <climits>

#include "engine/base/Errors.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

/// Reads a script. Its errors name an event by index and a member in quotes, as its users write
/// them: `input.json: [3]: "pointer": expected "down", "move" or "up", found "press"`.
class ScriptContext final : public LoadContext {
public:
    explicit ScriptContext(const std::string& f) { file = f; }
    void ResolveReference(const Json& value, const std::function<Object*(Object*)>&, const char*,
                          std::function<void(Object*)>) override {
        ThrowWrongType(*this, "no reference", value);
    }
    std::string MemberPath(const std::string& at, const std::string& member) const override {
        return at + ": \"" + member + "\"";
    }
};

/// A whole number from Least up to INT_MAX, named after its member ("a frame number of 1 or more").
template <int Least>
struct Count {
    int value = 0;
};

/// Where a pointer or a touch is in its press.
enum class Phase { Down, Move, Up };

/// A key by its name.
struct NamedKey {
    KeyCode key = KeyCode::None;
};

} // namespace

template <int Least>
struct Codec<Count<Least>> {
    static void Read(const Json& v, Count<Least>& out, LoadContext& ctx) {
        const bool whole = v.is_number_unsigned() ? v.get<uint64_t>() <= INT_MAX : v.is_number_integer();
        if (!whole || v.get<int64_t>() < Least || v.get<int64_t>() > INT_MAX) {
            const std::string wanted = "a " + ctx.field->name + " number of " + std::to_string(Least) + " or more";
            ThrowWrongType(ctx, wanted.c_str(), v);
        }
        out.value = v.get<int>();
    }
    static Json Write(const Count<Least>& v, SaveContext&) { return v.value; }
    static void Copy(const Count<Least>& from, Count<Least>& to, const Remap&) { to = from; }
};

template <>
struct Codec<Phase> {
    static void Read(const Json& v, Phase& out, LoadContext& ctx) {
        if (v == "down") out = Phase::Down;
        else if (v == "move") out = Phase::Move;
        else if (v == "up") out = Phase::Up;
        else ThrowWrongType(ctx, "\"down\", \"move\" or \"up\"", v);
    }
    static Json Write(const Phase& v, SaveContext&) { return v == Phase::Down ? "down" : v == Phase::Move ? "move" : "up"; }
    static void Copy(const Phase& from, Phase& to, const Remap&) { to = from; }
};

template <>
struct Codec<NamedKey> {
    static void Read(const Json& v, NamedKey& out, LoadContext& ctx) {
        out.key = v.is_string() ? KeyFromName(v.get<std::string>()) : KeyCode::None;
        if (out.key == KeyCode::None) throw ctx.Error("unknown key " + FoundText(v));
    }
    static Json Write(const NamedKey& v, SaveContext&) { return static_cast<int>(v.key); }
    static void Copy(const NamedKey& from, NamedKey& to, const Remap&) { to = from; }
};

namespace {

/// One event as the file gives it: a frame and one kind, with the members that kind takes.
struct EventForm {
    std::optional<Count<1>> frame;
    std::optional<Phase> pointer;
    std::optional<Phase> touch;
    std::optional<NamedKey> key;
    std::optional<bool> focus;
    std::optional<bool> pause;
    std::optional<bool> quit;
    std::optional<Count<0>> finger;
    std::optional<float> x;
    std::optional<float> y;

    static void Reflect(Fields<EventForm>& f) {
        f("frame", &EventForm::frame);
        f("pointer", &EventForm::pointer);
        f("touch", &EventForm::touch);
        f("key", &EventForm::key);
        f("focus", &EventForm::focus);
        f("pause", &EventForm::pause);
        f("quit", &EventForm::quit);
        f("finger", &EventForm::finger);
        f("x", &EventForm::x);
        f("y", &EventForm::y);
    }

    /// The kinds in the order errors name them, each with whether the event has it.
    std::array<std::pair<const char*, bool>, 6> Kinds() const {
        return {{{"pointer", pointer.has_value()},
                 {"touch", touch.has_value()},
                 {"key", key.has_value()},
                 {"focus", focus.has_value()},
                 {"pause", pause.has_value()},
                 {"quit", quit.has_value()}}};
    }
    /// The event's one kind.
    std::string Kind() const {
        for (const auto& [name, given] : Kinds())
            if (given) return name;
        return "";
    }

    void Check(LoadContext& ctx) const {
        if (!frame) throw ctx.Error("\"frame\" is missing");
        std::string kind;
        for (const auto& [name, given] : Kinds()) {
            if (!given) continue;
            if (!kind.empty()) throw ctx.Error("more than one event kind: \"" + kind + "\" and \"" + name + "\"");
            kind = name;
        }
        if (kind.empty())
            throw ctx.Error("no event kind: expected one of \"pointer\", \"touch\", \"key\", \"focus\", \"pause\" or \"quit\"");
        const bool contact = pointer || touch;
        const std::pair<const char*, bool> extras[] = {{"finger", finger && !touch}, {"x", x && !contact}, {"y", y && !contact}};
        for (const auto& [name, unexpected] : extras)
            if (unexpected) throw ctx.Error("unexpected member \"" + std::string(name) + "\" in a \"" + kind + "\" event");
        if (quit && !*quit) Fail(ctx, "quit", "expected true, found false");
        if (touch && !finger) throw ctx.Error("\"finger\" is missing");
        // A release may say where it happened; a press or a move must.
        const Phase phase = contact ? (pointer ? *pointer : *touch) : Phase::Up;
        if (contact && (phase != Phase::Up || x || y)) {
            if (!x) throw ctx.Error("\"x\" is missing");
            if (!y) throw ctx.Error("\"y\" is missing");
        }
    }

    /// The engine events of this entry (a key press gives a down and an up).
    void AppendTo(std::vector<InputEvent>& out) const {
        using T = InputEvent::Type;
        InputEvent e;
        if (pointer || touch) {
            const Phase phase = pointer ? *pointer : *touch;
            const T types[2][3] = {{T::PointerDown, T::PointerMove, T::PointerUp}, {T::TouchDown, T::TouchMove, T::TouchUp}};
            e.type = types[touch ? 1 : 0][static_cast<int>(phase)];
            if (finger) e.finger = finger->value;
            if (x) e.position = Vec2(*x, *y);
        } else if (key) {
            // Pressed within the frame: down and up arrive together.
            out.push_back(InputEvent{T::KeyDown, Vec2(0), 0, key->key, false});
            e = InputEvent{T::KeyUp, Vec2(0), 0, key->key, false};
        } else if (quit) {
            e.type = T::Quit;
        } else {
            e.type = focus ? T::Focus : T::Pause;
            e.flag = focus ? *focus : *pause;
        }
        out.push_back(e);
    }

private:
    [[noreturn]] static void Fail(LoadContext& ctx, const char* member, const std::string& what) {
        PathScope scope(ctx, member);
        throw ctx.Error(what);
    }
};

} // namespace

ScriptedInput ScriptedInput::Load(const std::string& path) {
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) throw DataError(path, "", "cannot read the input script (missing or unreadable)");
    return Parse(*text, path);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, const std::string& file) {
    Json json = ParseJson(std::string(text), file);
    ScriptContext ctx(file);
    if (!json.is_array()) ThrowWrongType(ctx, "a list of events", json);

    ScriptedInput script;
    std::vector<InputEvent> events;
    for (size_t i = 0; i < json.size(); ++i) {
        PathScope at(ctx, "[" + std::to_string(i) + "]");
        if (!json[i].is_object()) ThrowWrongType(ctx, "an event object", json[i]);
        EventForm form;
        ReadRecord(json[i], form, ctx);
        events.clear();
        form.AppendTo(events);
        for (const InputEvent& e : events) {
            script._byFrame[form.frame->value].push_back(e);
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
