#pragma once
// Field reflection: each component or record class declares its designer fields once,
//
//   class Spinner : public engine::Component {
//   public:
//       float speed = 90;
//       static void Reflect(engine::Fields<Spinner>& f) { f("speed", &Spinner::speed); }
//   };
//
// and that one declaration serves loading (absent fields keep their defaults), template overrides,
// Instantiate (fields are copied, references into the copied tree re-pointed) and the state dump.
// A derived class lists its base's fields first with f.Inherit<Base>().
//
// A reference the component cannot work without is declared required:
//
//   f.Required("spline", &LevelGenerator::spline);      // a Ref<T>, or a list of them
//
// A scene or template that leaves a required reference of a component unset (or a list of them
// with an unset entry), or whose value names nothing of the wanted kind, still loads: the loader
// logs an error naming the file, the path and the field, and the component is refused (it stays
// disabled and none of its hooks runs). So code may use a required reference without testing it
// first. (A referenced template that is itself a bad file fails the load with its own error.)
//
// Next to its fields a class may declare methods without arguments that data can call by name
// (see MethodCall.h: an animation event, a particle effect that plays, a trigger contact):
//
//   static void Reflect(engine::Fields<SoundTrigger>& f) {
//       f("_soundName", &SoundTrigger::_soundName);
//       f.Method("PlaySound", &SoundTrigger::PlaySound);
//   }
//
// Field kinds: bool, integers, float, double (finite), std::string, enums (number, or name when the
// enum declares EnumNames), Vec2/3/4 and Color (number arrays; colours also "#RRGGBB[AA]"), Quat
// (Euler degrees [x, y, z]), Curve ({"keys": [{"time", "value", "inTangent"?, "outTangent"?}]}),
// Ref<T> (a path in the same file, {"template": "<content path>"} or null), std::vector and
// std::optional (absent: empty) of any kind, Json (kept as written, for a member whose kind depends
// on another: read it later with ReadValue), and nested records that have a Reflect of their own.
//
// Every file the engine reads goes through these codecs, so every error has one form: the file, the
// path inside it and what is wrong ("Level1.json: objects[2](Player).components[0](Mover).speed:
// expected a number, found \"fast\""). A record may check what it read with a member
// `void Check(LoadContext& ctx) const`, called once its fields are read, with ctx at the record:
// members that must be given (std::optional fields), ranges, names that must match.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

namespace engine {

class ObjectWorld;

/// JSON that keeps members in the order written: records are written in declared field order.
using Json = nlohmann::ordered_json;
/// Maps an object of a copied tree to its copy (anything else to itself).
using Remap = std::function<Object*(Object*)>;

class FieldInfo;

/// What a field needs from whoever is reading a file: references and error messages.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Resolves a reference value (a path in the file, {"template": ...}, or null) and calls
    /// assign with the target. The loader may call assign later, once the whole file is built.
    /// accepts tells whether an object is of the wanted kind; wanted names the kind in errors.
    virtual void ResolveReference(const Json& value, const std::function<Object*(Object*)>& pick,
                                  const char* wanted, std::function<void(Object*)> assign) = 0;
    /// An error naming the file and the current path inside it.
    DataError Error(const std::string& what) const { return DataError(file, path, what); }
    /// The path of a member below path, as errors name it ("states[0]" + "length" →
    /// "states[0].length"); a file format may name its members its own way.
    virtual std::string MemberPath(const std::string& path, const std::string& member) const {
        return path.empty() ? member : path + "." + member;
    }

    std::string file;
    std::string path;
    /// The innermost declared field being read, or nullptr.
    const FieldInfo* field = nullptr;
    /// False for lenient reading (stored records): unknown members are skipped, not errors.
    bool strict = true;
    /// The world the read objects belong to, for fields that load through its systems (sounds);
    /// nullptr when the file is read outside a world.
    ObjectWorld* world = nullptr;
};

/// What a field needs when it is written (the state dump names referenced objects).
class SaveContext {
public:
    virtual ~SaveContext() = default;
    /// A text naming the referenced object (its path), or null when missing.
    virtual Json ReferenceName(const Object* target) = 0;
};

/// Appends to the current path for error messages while alive; given a field, also makes it the
/// field being read.
class PathScope {
public:
    PathScope(LoadContext& ctx, const std::string& segment) : _ctx(ctx), _saved(ctx.path), _savedField(ctx.field) {
        if (segment.empty()) return;
        _ctx.path = segment.front() == '[' ? _ctx.path + segment : _ctx.MemberPath(_ctx.path, segment);
    }
    PathScope(LoadContext& ctx, const FieldInfo& field);
    ~PathScope() {
        _ctx.path = _saved;
        _ctx.field = _savedField;
    }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    LoadContext& _ctx;
    std::string _saved;
    const FieldInfo* _savedField;
};

/// One declared field of class C, reached through a void* that points at a C.
class FieldInfo {
public:
    explicit FieldInfo(std::string n) : name(std::move(n)) {}
    virtual ~FieldInfo() = default;
    virtual void Read(void* owner, const Json& value, LoadContext& ctx) const = 0;
    virtual Json Write(const void* owner, SaveContext& ctx) const = 0;
    virtual void Copy(const void* from, void* to, const Remap& remap) const = 0;
    /// For a required field: what is unset ("" when every reference is set).
    virtual std::string Missing(const void* owner) const = 0;
    std::string name;
    bool required = false;
};
using FieldList = std::vector<std::unique_ptr<FieldInfo>>;

inline PathScope::PathScope(LoadContext& ctx, const FieldInfo& field) : PathScope(ctx, field.name) { ctx.field = &field; }

/// One declared method of class C, called with no arguments through a void* that points at a C.
struct MethodInfo {
    std::string name;
    std::function<void(void*)> call;
};
using MethodList = std::vector<MethodInfo>;

/// What a reflected class declares: its fields and its callable methods.
struct Declared {
    FieldList fields;
    MethodList methods;
};

template <class T, class Enable = void>
struct Codec;

/// The field kinds that may be required: a reference, or a list of them.
template <class F>
struct ReferenceField : std::false_type {};
template <class T>
struct ReferenceField<Ref<T>> : std::true_type {
    static std::string Missing(const Ref<T>& ref) { return ref ? "" : "required reference is missing"; }
};
template <class T>
struct ReferenceField<std::vector<Ref<T>>> : std::true_type {
    static std::string Missing(const std::vector<Ref<T>>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]) return "required reference [" + std::to_string(i) + "] is missing";
        return "";
    }
};

template <class C>
class Fields;

template <class T>
concept Reflected = requires(Fields<T>& f) { T::Reflect(f); };

/// The declared fields and methods of a reflected class, built once.
template <Reflected T>
const Declared& DeclaredOf();
/// The declared fields of a reflected class.
template <Reflected T>
const FieldList& FieldsOf() { return DeclaredOf<T>().fields; }

template <class C>
class Fields {
public:
    explicit Fields(Declared& declared) : _list(declared.fields), _methods(declared.methods) {}

    /// Declares a field under its name in the data files.
    template <class F, class B>
    Fields& operator()(const char* name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        _list.push_back(std::make_unique<Member<F>>(name, static_cast<F C::*>(member)));
        return *this;
    }
    /// Declares a reference field (Ref<T> or a list of them) that must be set (see the top).
    template <class F, class B>
    Fields& Required(const char* name, F B::*member) {
        static_assert(ReferenceField<F>::value, "only a Ref<T> or a std::vector<Ref<T>> can be required");
        (*this)(name, member);
        _list.back()->required = true;
        return *this;
    }
    /// Declares a method without arguments that data may call under this name (see MethodCall.h).
    template <class B>
    Fields& Method(const char* name, void (B::*method)()) {
        static_assert(std::is_base_of_v<B, C>);
        _methods.push_back(MethodInfo{name, [method](void* owner) { (static_cast<C*>(owner)->*method)(); }});
        return *this;
    }
    /// Declares the fields and methods of a reflected base class (list them before the class's own).
    template <Reflected B>
    Fields& Inherit() {
        static_assert(std::is_base_of_v<B, C>);
        for (const auto& field : FieldsOf<B>()) _list.push_back(std::make_unique<FromBase<B>>(field.get()));
        for (const MethodInfo& method : DeclaredOf<B>().methods)
            _methods.push_back(MethodInfo{method.name, [call = method.call](void* owner) {
                                              call(static_cast<B*>(static_cast<C*>(owner)));
                                          }});
        return *this;
    }

private:
    template <class F>
    struct Member final : FieldInfo {
        Member(const char* n, F C::*m) : FieldInfo(n), member(m) {}
        F C::*member;
        void Read(void* owner, const Json& value, LoadContext& ctx) const override {
            PathScope scope(ctx, *this);
            Codec<F>::Read(value, static_cast<C*>(owner)->*member, ctx);
        }
        Json Write(const void* owner, SaveContext& ctx) const override {
            return Codec<F>::Write(static_cast<const C*>(owner)->*member, ctx);
        }
        void Copy(const void* from, void* to, const Remap& remap) const override {
            Codec<F>::Copy(static_cast<const C*>(from)->*member, static_cast<C*>(to)->*member, remap);
        }
        std::string Missing(const void* owner) const override {
            if constexpr (ReferenceField<F>::value) return ReferenceField<F>::Missing(static_cast<const C*>(owner)->*member);
            else return "";
        }
    };
    template <class B>
    struct FromBase final : FieldInfo {
        explicit FromBase(const FieldInfo* f) : FieldInfo(f->name), base(f) { required = f->required; }
        const FieldInfo* base;
        void Read(void* owner, const Json& value, LoadContext& ctx) const override {
            base->Read(static_cast<B*>(static_cast<C*>(owner)), value, ctx);
        }
        Json Write(const void* owner, SaveContext& ctx) const override {
            return base->Write(static_cast<const B*>(static_cast<const C*>(owner)), ctx);
        }
        void Copy(const void* from, void* to, const Remap& remap) const override {
            base->Copy(static_cast<const B*>(static_cast<const C*>(from)), static_cast<B*>(static_cast<C*>(to)), remap);
        }
        std::string Missing(const void* owner) const override {
            return base->Missing(static_cast<const B*>(static_cast<const C*>(owner)));
        }
    };
    FieldList& _list;
    MethodList& _methods;
};

template <Reflected T>
const Declared& DeclaredOf() {
    static const Declared declared = [] {
        Declared d;
        Fields<T> f(d);
        T::Reflect(f);
        return d;
    }();
    return declared;
}

/// Reads the members of a JSON object into fields. Absent fields keep their values; an unknown
/// member is an error when ctx.strict, and skipped otherwise.
void ReadFields(const FieldList& fields, void* owner, const Json& object, LoadContext& ctx);
/// Writes every field, in declared order.
Json WriteFields(const FieldList& fields, const void* owner, SaveContext& ctx);
void CopyFields(const FieldList& fields, const void* from, void* to, const Remap& remap);

/// A record that checks what it read (see the top).
template <class T>
concept SelfChecking = requires(const T& record, LoadContext& ctx) { record.Check(ctx); };

/// Reads a reflected record from JSON (see ReadFields), then lets it check itself.
template <Reflected T>
void ReadRecord(const Json& object, T& record, LoadContext& ctx) {
    ReadFields(FieldsOf<T>(), &record, object, ctx);
    if constexpr (SelfChecking<T>) record.Check(ctx);
}
template <Reflected T>
Json WriteRecord(const T& record, SaveContext& ctx) { return WriteFields(FieldsOf<T>(), &record, ctx); }

/// A SaveContext for records without references (stored files).
class PlainSaveContext final : public SaveContext {
public:
    Json ReferenceName(const Object*) override { return nullptr; }
};

// ---- codecs ---------------------------------------------------------------------------------------

/// Names for an enum's values, in value order from 0; specialise to read and write enums by name.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

/// How a value appears in an error: texts quoted (long ones cut short), numbers and flags as
/// written, objects and lists by kind (a whole value is never copied into a message).
std::string FoundText(const Json& value);
/// True when the whole number v (a JSON integer) has a value that T can hold.
template <class T>
bool FitsIn(const Json& v) {
    return v.is_number_unsigned() ? std::in_range<T>(v.get<uint64_t>()) : std::in_range<T>(v.get<int64_t>());
}
/// A number as JSON; one that is not finite (JSON has no such numbers) as the text "NaN",
/// "Infinity" or "-Infinity" (as curve tangents write theirs), never as null.
Json NumberJson(double v);
/// Throws "expected <wanted>, found <value>" at ctx.
[[noreturn]] void ThrowWrongType(LoadContext& ctx, const char* wanted, const Json& value);
/// Throws "missing" at the member of ctx's record.
[[noreturn]] void ThrowMissing(LoadContext& ctx, const std::string& member);

template <>
struct Codec<bool> {
    static void Read(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) ThrowWrongType(ctx, "true or false", v);
        out = v.get<bool>();
    }
    static Json Write(const bool& v, SaveContext&) { return v; }
    static void Copy(const bool& from, bool& to, const Remap&) { to = from; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& v, T& out, LoadContext& ctx) {
        if (!v.is_number_integer()) ThrowWrongType(ctx, "a whole number", v);
        if (!FitsIn<T>(v))
            throw ctx.Error("number out of range: " + FoundText(v) + " (" + std::to_string(std::numeric_limits<T>::min()) +
                            " to " + std::to_string(std::numeric_limits<T>::max()) + ")");
        out = v.get<T>();
    }
    static Json Write(const T& v, SaveContext&) { return v; }
    static void Copy(const T& from, T& to, const Remap&) { to = from; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& v, T& out, LoadContext& ctx) {
        if (!v.is_number()) ThrowWrongType(ctx, "a number", v);
        const T read = v.get<T>();
        if (!std::isfinite(read)) throw ctx.Error("number out of range: " + v.dump());
        out = read;
    }
    static Json Write(const T& v, SaveContext&) { return NumberJson(v); }
    static void Copy(const T& from, T& to, const Remap&) { to = from; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) ThrowWrongType(ctx, "a text", v);
        out = v.get<std::string>();
    }
    static Json Write(const std::string& v, SaveContext&) { return v; }
    static void Copy(const std::string& from, std::string& to, const Remap&) { to = from; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& v, E& out, LoadContext& ctx) {
        if (v.is_number_integer()) {
            if (!FitsIn<std::underlying_type_t<E>>(v)) throw ctx.Error("number out of range: " + FoundText(v));
            out = static_cast<E>(v.get<std::underlying_type_t<E>>());
            return;
        }
        if (v.is_string() && EnumNames<E>::count > 0) {
            for (int i = 0; i < EnumNames<E>::count; ++i)
                if (v.get<std::string>() == EnumNames<E>::names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
            throw ctx.Error("unknown value " + FoundText(v));
        }
        ThrowWrongType(ctx, EnumNames<E>::count > 0 ? "a value name or number" : "a number", v);
    }
    static Json Write(const E& v, SaveContext&) {
        int i = static_cast<int>(v);
        if (i >= 0 && i < EnumNames<E>::count) return EnumNames<E>::names[i];
        return i;
    }
    static void Copy(const E& from, E& to, const Remap&) { to = from; }
};

/// Reads n numbers from a JSON array into out.
void ReadNumbers(const Json& v, float* out, int n, LoadContext& ctx);
Json WriteNumbers(const float* in, int n);

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& v, V& out, LoadContext& ctx);
    static Json Write(const V& v, SaveContext&) { return WriteNumbers(&v[0], N); }
    static void Copy(const V& from, V& to, const Remap&) { to = from; }
};
template <>
void Codec<Vec2>::Read(const Json& v, Vec2& out, LoadContext& ctx);
template <>
void Codec<Vec3>::Read(const Json& v, Vec3& out, LoadContext& ctx);
/// Vec4 / Color: four numbers, or "#RRGGBB" / "#RRGGBBAA".
template <>
void Codec<Vec4>::Read(const Json& v, Vec4& out, LoadContext& ctx);

template <>
struct Codec<Quat> {
    static void Read(const Json& v, Quat& out, LoadContext& ctx);
    static Json Write(const Quat& v, SaveContext&);
    static void Copy(const Quat& from, Quat& to, const Remap&) { to = from; }
};

template <>
struct Codec<Curve> {
    static void Read(const Json& v, Curve& out, LoadContext& ctx);
    static Json Write(const Curve& v, SaveContext& ctx);
    static void Copy(const Curve& from, Curve& to, const Remap&) { to = from; }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& v, Ref<T>& out, LoadContext& ctx) {
        Ref<T>* target = &out;
        ctx.ResolveReference(
            v, [](Object* o) -> Object* { return Pick(o); }, typeid(T).name(),
            [target](Object* o) { target->Reset(o ? dynamic_cast<T*>(o) : nullptr); });
    }
    static Json Write(const Ref<T>& v, SaveContext& ctx) {
        if (!v) return nullptr;
        return ctx.ReferenceName(dynamic_cast<const Object*>(v.Get()));
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const Remap& remap) {
        T* target = from.Get();
        Object* object = target ? dynamic_cast<Object*>(target) : nullptr;
        to.Reset(object ? dynamic_cast<T*>(remap(object)) : nullptr);
    }
    /// From the object a path names, the one of the wanted kind (or nullptr).
    static Object* Pick(Object* named);
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Json& v, std::optional<T>& out, LoadContext& ctx) { Codec<T>::Read(v, out.emplace(), ctx); }
    static Json Write(const std::optional<T>& v, SaveContext& ctx) { return v ? Codec<T>::Write(*v, ctx) : Json(nullptr); }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Remap& remap) {
        if (from) Codec<T>::Copy(*from, to.emplace(), remap);
        else to.reset();
    }
};

template <>
struct Codec<Json> {
    static void Read(const Json& v, Json& out, LoadContext&) { out = v; }
    static Json Write(const Json& v, SaveContext&) { return v; }
    static void Copy(const Json& from, Json& to, const Remap&) { to = from; }
};

/// A value read through the codec of its kind (for a Json member, once its kind is known).
template <class T>
T ReadValue(const Json& v, LoadContext& ctx) {
    T out{};
    Codec<T>::Read(v, out, ctx);
    return out;
}

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) ThrowWrongType(ctx, "a list", v);
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            PathScope scope(ctx, "[" + std::to_string(i) + "]");
            Codec<T>::Read(v[i], out[i], ctx);
        }
    }
    static Json Write(const std::vector<T>& v, SaveContext& ctx) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Codec<T>::Write(item, ctx));
        return out;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const Remap& remap) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], remap);
    }
};

template <Reflected T>
struct Codec<T> {
    static void Read(const Json& v, T& out, LoadContext& ctx) { ReadRecord(v, out, ctx); }
    static Json Write(const T& v, SaveContext& ctx) { return WriteFields(FieldsOf<T>(), &v, ctx); }
    static void Copy(const T& from, T& to, const Remap& remap) { CopyFields(FieldsOf<T>(), &from, &to, remap); }
};

} // namespace engine

#include "engine/data/ReflectionRefs.h"
