/*
 * Turns a JSON list of entries into per-frame tables of events, deltas and screens, and turns
 * those tables back into the same format. Parse reads each entry into an EventForm through the
 * Codec specialisations, which refuse bad values, and then spreads the form over the script. Text
 * goes the other way: it builds forms from the tables and dumps them. Both directions share
 * EventForm, so a new kind needs a field, a line in Reflect and in Kinds, and handling in Parse or
 * AppendTo as well as in Text or Of.
 */
#include "engine/platform/headless/ScriptedInput.h"

#include <array>
#include <climits>
#include <set>

#include "engine/base/Errors.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

/// The largest screen side a script may give, in pixels.
constexpr int kMaxScreenSide = 16384;

/// Reads a script. Its errors name an event by index and a member in quotes, as its users write
/// them: `input.json: [3]: "pointer": expected "down", "move" or "up", found "press"`.
class ScriptContext final : public LoadContext {
public:
    explicit ScriptContext(const std::string& f) { file = f; }
    // Scripts hold no object references, so a request to resolve one is an error.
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

/// A frame's real time delta, seconds above 0.
struct Seconds {
    double value = 0;
};

/// A screen's size in pixels, written [width, height].
struct ScreenSize {
    int width = 0;
    int height = 0;
};

/// The random source's seed, a whole number of 0 or more.
struct SeedValue {
    uint64_t value = 0;
};

} // namespace

template <int Least>
struct Codec<Count<Least>> {
    static void Read(const Json& v, Count<Least>& out, LoadContext& ctx) {
        // Only whole numbers pass: 2147483647 is accepted, while 2147483648 and 1.0 are refused.
        // The range is checked in 64 bits before the value is narrowed to int below.
        const bool whole = v.is_number_unsigned() ? v.get<uint64_t>() <= INT_MAX : v.is_number_integer();
        if (!whole || v.get<int64_t>() < Least || v.get<int64_t>() > INT_MAX) {
            // The message takes the member's name from ctx.field, so a Count has to be read as a
            // reflected field.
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
        // No type test is needed: a number compares unequal to all three strings and ends in the
        // error.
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
        // KeyCode::None stands for a value that is no string as well as for an unknown name, so
        // both end in the same error and None itself cannot be scripted.
        out.key = v.is_string() ? KeyFromName(v.get<std::string>()) : KeyCode::None;
        if (out.key == KeyCode::None) throw ctx.Error("unknown key " + FoundText(v));
    }
    static Json Write(const NamedKey& v, SaveContext&) { return KeyName(v.key); }
    static void Copy(const NamedKey& from, NamedKey& to, const Remap&) { to = from; }
};

template <>
struct Codec<Seconds> {
    static void Read(const Json& v, Seconds& out, LoadContext& ctx) {
        // The negated comparison refuses NaN along with 0 and negative numbers, since NaN > 0 is
        // false.
        if (!v.is_number() || !(v.get<double>() > 0)) ThrowWrongType(ctx, "seconds above 0", v);
        out.value = ReadValue<double>(v, ctx);
    }
    static Json Write(const Seconds& v, SaveContext&) { return NumberJson(v.value); }
    static void Copy(const Seconds& from, Seconds& to, const Remap&) { to = from; }
};

template <>
struct Codec<ScreenSize> {
    static void Read(const Json& v, ScreenSize& out, LoadContext& ctx) {
        // Both bounds are inclusive and compared in 64 bits, ahead of the narrowing to int: 16384
        // passes, 16385 and 1080.0 do not.
        auto side = [](const Json& n) {
            return n.is_number_integer() && n.get<int64_t>() >= 1 && n.get<int64_t>() <= kMaxScreenSide;
        };
        // The array and size tests come first because v[0] and v[1] may be read only when both
        // elements exist.
        if (!v.is_array() || v.size() != 2 || !side(v[0]) || !side(v[1])) {
            const std::string wanted = "[width, height] in pixels (1 to " + std::to_string(kMaxScreenSide) + ")";
            ThrowWrongType(ctx, wanted.c_str(), v);
        }
        out = ScreenSize{v[0].get<int>(), v[1].get<int>()};
    }
    static Json Write(const ScreenSize& v, SaveContext&) { return Json::array({v.width, v.height}); }
    static void Copy(const ScreenSize& from, ScreenSize& to, const Remap&) { to = from; }
};

template <>
struct Codec<SeedValue> {
    static void Read(const Json& v, SeedValue& out, LoadContext& ctx) {
        // The parser stores whole numbers of 0 or more as unsigned; the second half admits a
        // signed value that is not negative. There is no upper bound, so a seed can use all 64
        // bits.
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
            ThrowWrongType(ctx, "a whole number of 0 or more", v);
        out.value = v.get<uint64_t>();
    }
    static Json Write(const SeedValue& v, SaveContext&) { return v.value; }
    static void Copy(const SeedValue& from, SeedValue& to, const Remap&) { to = from; }
};

namespace {

/// One entry as the file gives it: a frame and one kind, with the members that kind takes.
struct EventForm {
    // An empty optional means that the entry lacks the member. Check needs that difference,
    // because false, finger 0 and x = 0 are all valid values.
    std::optional<Count<1>> frame;
    std::optional<Phase> pointer;
    std::optional<Phase> touch;
    std::optional<NamedKey> key;
    std::optional<NamedKey> keyDown;
    std::optional<NamedKey> keyUp;
    std::optional<bool> focus;
    std::optional<bool> pause;
    std::optional<bool> quit;
    std::optional<Seconds> dt;
    std::optional<ScreenSize> screen;
    std::optional<SeedValue> seed;
    std::optional<bool> end;
    // The last three members are no kinds of their own: finger goes with a touch, x and y with a
    // touch or a pointer.
    std::optional<Count<0>> finger;
    std::optional<float> x;
    std::optional<float> y;

    static void Reflect(Fields<EventForm>& f) {
        // Kinds repeats the names of the twelve kinds for its error messages, so a renamed member
        // has to change in both places.
        f("frame", &EventForm::frame);
        f("pointer", &EventForm::pointer);
        f("touch", &EventForm::touch);
        f("key", &EventForm::key);
        f("keyDown", &EventForm::keyDown);
        f("keyUp", &EventForm::keyUp);
        f("focus", &EventForm::focus);
        f("pause", &EventForm::pause);
        f("quit", &EventForm::quit);
        f("dt", &EventForm::dt);
        f("screen", &EventForm::screen);
        f("seed", &EventForm::seed);
        f("end", &EventForm::end);
        f("finger", &EventForm::finger);
        f("x", &EventForm::x);
        f("y", &EventForm::y);
    }

    /// An entry of the frame for an engine event (key presses within a frame: see Text).
    static EventForm Of(int frame, const InputEvent& e) {
        using T = InputEvent::Type;
        // Covers engine events only; Text fills in dt, screen, seed and end itself, as no event
        // carries them.
        EventForm form;
        form.frame = Count<1>{frame};
        switch (e.type) {
            case T::PointerDown: form.pointer = Phase::Down; break;
            case T::PointerMove: form.pointer = Phase::Move; break;
            case T::PointerUp: form.pointer = Phase::Up; break;
            case T::TouchDown: form.touch = Phase::Down; break;
            case T::TouchMove: form.touch = Phase::Move; break;
            case T::TouchUp: form.touch = Phase::Up; break;
            case T::KeyDown: form.keyDown = NamedKey{e.key}; break;
            case T::KeyUp: form.keyUp = NamedKey{e.key}; break;
            case T::Focus: form.focus = e.flag; break;
            case T::Pause: form.pause = e.flag; break;
            case T::Quit: form.quit = true; break;
        }
        // Set for touches alone, because Check refuses a finger on any other kind.
        if (form.touch) form.finger = Count<0>{e.finger};
        if (form.pointer || form.touch) {
            form.x = e.position.x;
            form.y = e.position.y;
        }
        return form;
    }

    /// The kinds in the order errors name them, each with whether the event has it.
    std::array<std::pair<const char*, bool>, 12> Kinds() const {
        // The array size in the return type has to match this list. Raising it without adding a
        // pair would leave a null name, from which Check would build a std::string when it lists
        // the kinds.
        return {{{"pointer", pointer.has_value()},
                 {"touch", touch.has_value()},
                 {"key", key.has_value()},
                 {"keyDown", keyDown.has_value()},
                 {"keyUp", keyUp.has_value()},
                 {"focus", focus.has_value()},
                 {"pause", pause.has_value()},
                 {"quit", quit.has_value()},
                 {"dt", dt.has_value()},
                 {"screen", screen.has_value()},
                 {"seed", seed.has_value()},
                 {"end", end.has_value()}}};
    }

    void Check(LoadContext& ctx) const {
        // Comes first because the seed rule below dereferences frame.
        if (!frame) throw ctx.Error("\"frame\" is missing");
        std::string kind;
        // Remembers the first kind found and stops at the second, so an entry with both "pointer"
        // and "key" gets an error naming the two.
        for (const auto& [name, given] : Kinds()) {
            if (!given) continue;
            if (!kind.empty()) throw ctx.Error("more than one event kind: \"" + kind + "\" and \"" + name + "\"");
            kind = name;
        }
        if (kind.empty()) {
            std::string names;
            // Joins the quoted names with commas and puts "or" before the last, so the list ends
            // in "screen", "seed" or "end".
            for (size_t i = 0; i < Kinds().size(); ++i)
                names += (i == 0 ? "" : i + 1 == Kinds().size() ? " or " : ", ") + ("\"" + std::string(Kinds()[i].first) + "\"");
            throw ctx.Error("no event kind: expected one of " + names);
        }
        const bool contact = pointer || touch;
        // Lists each extra member with whether it is out of place here, such as a finger on a
        // pointer or an x on a key.
        const std::pair<const char*, bool> extras[] = {{"finger", finger && !touch}, {"x", x && !contact}, {"y", y && !contact}};
        for (const auto& [name, unexpected] : extras)
            if (unexpected) throw ctx.Error("unexpected member \"" + std::string(name) + "\" in a \"" + kind + "\" event");
        // A false has to be refused here because AppendTo and Parse test only whether quit or end
        // is present, so it would act like true.
        if (quit && !*quit) Fail(ctx, "quit", "expected true, found false");
        if (end && !*end) Fail(ctx, "end", "expected true, found false");
        if (seed && frame->value != 1) throw ctx.Error("\"seed\" belongs to frame 1, found frame " + std::to_string(frame->value));
        if (touch && !finger) throw ctx.Error("\"finger\" is missing");
        // A release may say where it happened; a press or a move must.
        const Phase phase = contact ? (pointer ? *pointer : *touch) : Phase::Up;
        // A release with neither coordinate passes. One with x alone fails for the missing y,
        // which AppendTo relies on: it reads both as soon as x is set.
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
            // The columns follow the numeric order of Phase (Down, Move, Up), so reordering that
            // enum would select wrong types. A touch with phase Up reads types[1][2], which is
            // TouchUp.
            const T types[2][3] = {{T::PointerDown, T::PointerMove, T::PointerUp}, {T::TouchDown, T::TouchMove, T::TouchUp}};
            e.type = types[touch ? 1 : 0][static_cast<int>(phase)];
            if (finger) e.finger = finger->value;
            // A release without coordinates keeps the position of a fresh InputEvent.
            if (x) e.position = Vec2(*x, *y);
        } else if (key) {
            // Pressed within the frame: down and up arrive together.
            out.push_back(InputEvent{T::KeyDown, Vec2(0), 0, key->key, false});
            // Only the release is left for the push_back at the end, which keeps it behind the
            // press.
            e = InputEvent{T::KeyUp, Vec2(0), 0, key->key, false};
        } else if (keyDown || keyUp) {
            e = InputEvent{keyDown ? T::KeyDown : T::KeyUp, Vec2(0), 0, (keyDown ? *keyDown : *keyUp).key, false};
        } else if (quit) {
            e.type = T::Quit;
        } else if (focus || pause) {
            e.type = focus ? T::Focus : T::Pause;
            e.flag = focus ? *focus : *pause;
        } else {
            return;  // a frame's delta, a screen, the seed or the end: not an event
        }
        out.push_back(e);
    }

    /// The entry as the text writes it: its members in declared order, without the missing ones.
    Json Text() const {
        PlainSaveContext ctx;
        Json out = WriteRecord(*this, ctx);
        // Members that are not set come out of WriteRecord as null. erase returns the iterator
        // after the removed member, so the loop advances by itself only when it keeps one.
        for (auto it = out.begin(); it != out.end();) it = it->is_null() ? out.erase(it) : std::next(it);
        return out;
    }

private:
    [[noreturn]] static void Fail(LoadContext& ctx, const char* member, const std::string& what) {
        // The scope adds the member to the path while the error is built, giving for instance
        // `[3]: "quit": expected true, found false`.
        PathScope scope(ctx, member);
        throw ctx.Error(what);
    }
};

/// Parses the text; a syntax error names the entry of the list it happens in, and a text that
/// stops before the list is closed says so.
Json ParseList(std::string_view text, const std::string& file) {
    // Entries of the top-level list are at depth 1: count the finished ones, note an unfinished one.
    size_t finished = 0;
    // For the text `[{"frame": 1}, {"fr` the first object's end sets finished to 1 and the second
    // object's start sets inside, so the error says that the file ends inside entry [1].
    bool inside = false, list = false;
    auto track = [&](int depth, Json::parse_event_t event) {
        using E = Json::parse_event_t;
        if (depth == 0 && event == E::array_start) list = true;
        // Deeper values, such as the members of an entry, must not count, or the index would run
        // ahead of the list.
        if (depth != 1) return;
        if (event == E::object_start || event == E::array_start) inside = true;
        // A bare value such as 5 counts as an entry too, which keeps finished equal to the index
        // that Parse would use.
        if (event == E::object_end || event == E::array_end || event == E::value) {
            inside = false;
            ++finished;
        }
    };
    try {
        return ParseJson(text, file, track);
    } catch (const JsonTextError& e) {
        // The number of finished entries is also the zero-based index of the one being read: after
        // two complete entries the error is in [2].
        const std::string at = "[" + std::to_string(finished) + "]";
        // An error position past the last byte means that the text ran out, as opposed to a bad
        // character within it. Without an opened list the general error below applies.
        if (list && e.byte > text.size()) {
            if (inside) throw DataError(file, at, "the file ends inside this event (cut short?)");
            const std::string events = std::to_string(finished) + (finished == 1 ? " event" : " events");
            throw DataError(file, "", "the file ends after " + events + ", before the list is closed (cut short?)");
        }
        throw DataError(file, list ? at : "", e.reason);
    }
}

} // namespace

ScriptedInput ScriptedInput::Load(const std::string& path) {
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) throw DataError(path, "", "cannot read the input script (missing or unreadable)");
    return Parse(*text, path);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, const std::string& file) {
    const Json json = ParseList(text, file);
    ScriptContext ctx(file);
    if (!json.is_array()) ThrowWrongType(ctx, "a list of events", json);

    ScriptedInput script;
    // Holds the frame of each entry by its index in the list, so that the end check after the loop
    // can name the offending entry.
    std::vector<int> frames;
    std::vector<InputEvent> events;
    for (size_t i = 0; i < json.size(); ++i) {
        // Puts the entry's index into the path of errors thrown during this pass of the loop.
        PathScope at(ctx, "[" + std::to_string(i) + "]");
        if (!json[i].is_object()) ThrowWrongType(ctx, "an event object", json[i]);
        EventForm form;
        ReadRecord(json[i], form, ctx);
        // The dereference needs the frame that Check insists on.
        const int frame = form.frame->value;
        frames.push_back(frame);
        if (form.dt) {
            // SetDelta would silently replace an earlier value, so a duplicate has to be found
            // before it is called.
            if (script.DeltaOf(frame)) throw ctx.Error("a second \"dt\" for frame " + std::to_string(frame));
            script.SetDelta(frame, form.dt->value);
        }
        if (form.screen) {
            if (script.ScreenOf(frame)) throw ctx.Error("a second \"screen\" for frame " + std::to_string(frame));
            script.SetScreen(frame, form.screen->width, form.screen->height);
        }
        if (form.seed) {
            if (script._seed) throw ctx.Error("a second \"seed\"");
            script._seed = form.seed->value;
        }
        if (form.end) {
            if (script._endFrame) throw ctx.Error("a second \"end\" (the run already ends after frame " + std::to_string(*script._endFrame) + ")");
            script._endFrame = frame;
        }
        // AppendTo adds to the list it is given; without this the previous entry's events would be
        // added again.
        events.clear();
        form.AppendTo(events);
        // Events of one frame keep their order in the file, even when entries of other frames
        // stand between them.
        for (const InputEvent& e : events) script.Add(frame, e);
    }
    // Has to wait for the whole list, because entries need not be sorted and "end" may stand
    // anywhere. With an end at frame 10, an entry for frame 10 is accepted and one for frame 11 is
    // refused, whichever comes first.
    if (script._endFrame)
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] > *script._endFrame)
                throw DataError(file, "[" + std::to_string(i) + "]",
                                "frame " + std::to_string(frames[i]) + " comes after the end of the run at frame " +
                                    std::to_string(*script._endFrame));
    return script;
}

const std::vector<InputEvent>& ScriptedInput::EventsOf(int frame) const {
    // One shared empty list lets the method return a reference for frames without events too.
    static const std::vector<InputEvent> none;
    auto it = _byFrame.find(frame);
    return it == _byFrame.end() ? none : it->second;
}

std::optional<double> ScriptedInput::DeltaOf(int frame) const {
    auto it = _deltas.find(frame);
    return it == _deltas.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<ScreenInfo> ScriptedInput::ScreenOf(int frame) const {
    auto it = _screens.find(frame);
    return it == _screens.end() ? std::nullopt : std::optional<ScreenInfo>(it->second);
}

void ScriptedInput::Add(int frame, const InputEvent& event) {
    _byFrame[frame].push_back(event);
    // Once set, the flag stays set whatever is added later.
    _hasQuit = _hasQuit || event.type == InputEvent::Type::Quit;
}

void ScriptedInput::SetDelta(int frame, double seconds) { _deltas[frame] = seconds; }

void ScriptedInput::SetScreen(int frame, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The safe area covers the full screen: 1080 by 1920 gives Rect{0, 0, 1080, 1920}.
    _screens[frame] = ScreenInfo{width, height, Rect{0, 0, w, h}};
}

std::string ScriptedInput::Text() const {
    // Merges the frames of all three tables, each once and in ascending order: events in frame 5
    // and a delta in frame 2 give 2, 5.
    std::set<int> frames;
    for (const auto& [frame, events] : _byFrame) frames.insert(frame);
    for (const auto& [frame, delta] : _deltas) frames.insert(frame);
    for (const auto& [frame, screen] : _screens) frames.insert(frame);

    std::vector<EventForm> entries;
    // The returned reference points into the vector and may dangle after the next push_back, so
    // each caller uses it within a single statement.
    auto entry = [&entries](int frame) -> EventForm& {
        entries.push_back(EventForm{});
        entries.back().frame = Count<1>{frame};
        return entries.back();
    };
    // The seed goes under frame 1, the only frame where Check accepts it.
    if (_seed) entry(1).seed = SeedValue{*_seed};
    for (int frame : frames) {
        if (std::optional<double> delta = DeltaOf(frame)) entry(frame).dt = Seconds{*delta};
        if (std::optional<ScreenInfo> screen = ScreenOf(frame)) entry(frame).screen = ScreenSize{screen->width, screen->height};
        const std::vector<InputEvent>& events = EventsOf(frame);
        for (size_t i = 0; i < events.size(); ++i) {
            const InputEvent& e = events[i];
            // A key pressed and released in the same frame is one "key" entry.
            const bool press = e.type == InputEvent::Type::KeyDown && i + 1 < events.size() &&
                               events[i + 1].type == InputEvent::Type::KeyUp && events[i + 1].key == e.key;
            if (press) {
                entry(frame).key = NamedKey{e.key};
                // Steps over the release, which the "key" entry already covers.
                ++i;
            } else {
                entries.push_back(EventForm::Of(frame, e));
            }
        }
    }
    if (_endFrame) entry(*_endFrame).end = true;

    std::string text = "[";
    // Writes one entry per line, indented by a space to align behind the bracket; a script without
    // entries gives "[]" and a line break.
    for (size_t i = 0; i < entries.size(); ++i) text += (i == 0 ? "" : ",\n ") + entries[i].Text().dump();
    return text + "]\n";
}

} // namespace engine
