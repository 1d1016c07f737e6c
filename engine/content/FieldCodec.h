/*
 * Turns typed fields into JSON and back, and carries them from an original object into its clone,
 * with the codec picked at compile time from the field's type. Container codecs hand their
 * elements to the element type's codec, so nested types work by recursion, and the location built
 * up on the way down prefixes the error messages. Readers fill a local value and assign the output
 * only once that has worked. HasRefs climbs the same recursion and decides whether a container is
 * copied in one assignment or element by element, which is how scene references get remapped to
 * the cloned tree.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentJson.h"
#include "engine/content/EnumTable.h"
#include "engine/content/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// How one field type reads from JSON, writes to JSON and copies into a clone. A field type
// without a codec does not compile. Every codec has:
//   static bool Read(const json&, T& out, ReadContext&);  // false + ctx.error: `out` is scrap
//   static json Write(const T&, WriteContext&);
//   static bool HasRefs();                                 // holds scene-object references
//   static void Copy(const T& from, T& to, const CloneContext&);
template <class T> struct FieldCodec;

namespace detail {
using json = nlohmann::json;

// Shortest decimal that reads back as the same float (0.1f writes as 0.1).
json FloatJson(float value);
// The codecs below return false straight after a failed helper without adding a message, so a
// helper that fails has to set ctx.error itself.
bool ReadDouble(const json& j, double& out, ReadContext& ctx);
bool ReadInteger(const json& j, std::int64_t& out, ReadContext& ctx);
// `count` numbers from an array of exactly that size, or an object's members named in `names`
// (members left out keep their value).
bool ReadFloats(const json& j, float* values, const char* const* names, int count, ReadContext& ctx);
json WriteFloats(const float* values, int count);
bool ReadColor(const json& j, Color& out, ReadContext& ctx);

// Enumerations, and integers that content names like one.
template <class E>
concept EnumLike = std::is_enum_v<E> ||(std::is_integral_v<E> && !std::is_same_v<E, bool>);

// std::underlying_type_t is ill-formed for a plain integer, so integers take this identity version
// and enumerations the constrained one below.
template <class E> struct EnumStorage { using type = E; };
template <class E>
requires std::is_enum_v<E>
struct EnumStorage<E> {
    using type = std::underlying_type_t<E>;
};

template <EnumLike E> std::int64_t EnumValue(E v) {
    return static_cast<std::int64_t>(static_cast<typename EnumStorage<E>::type>(v));
}

// A name and a number both end up as a 64-bit value that passes the same range check, and `out` is
// written only after that.
template <EnumLike E> bool ReadEnum(const json& j, E& out, const EnumTable& table, ReadContext& ctx) {
    using U = typename EnumStorage<E>::type;
    std::int64_t value = 0;
    if (j.is_string()) {
        if (!table.ValueOf(j.get_ref<const std::string&>(), value))
            return ctx.Fail("'" + j.get<std::string>() + "' is not one of " +
                            (table.empty() ? std::string("(no names: use a number)") : table.ListNames()));
    } else if (j.is_number()) {
        if (!ReadInteger(j, value, ctx))
            return false;
        // An empty table has nothing to check against, so numbers pass. Otherwise the number must
        // belong to a member: with only 1 and 2 named, 3 is rejected even if it is meant as a
        // combination.
        if (!table.empty() && !table.NameOf(value))
            return ctx.Fail(std::to_string(value) + " is not one of " + table.ListNames());
    } else {
        return ctx.Fail(std::string("expected a name or a number, got ") + ContentJson::Describe(j));
    }
    // Checked against the storage type before the casts, which would wrap silently: with an empty
    // table and 8-bit unsigned storage, 300 would turn into 44.
    if (!std::in_range<U>(value))
        return ctx.Fail(std::to_string(value) + " is out of range");
    out = static_cast<E>(static_cast<U>(value));
    return true;
}

template <EnumLike E> json WriteEnum(E v, const EnumTable& table) {
    const std::int64_t value = EnumValue(v);
    // A value without a name is written as its number, so writing never fails.
    if (const std::string* name = table.NameOf(value))
        return *name;
    return value;
}

// What a reference field of type X points at, given the object a path named (a component
// reference takes the first component of its type on that object).
template <class X> X* RefTarget(Object& o) {
    // A component also satisfies a GameObject reference, by way of the object it sits on.
    if constexpr (std::is_same_v<X, GameObject>) {
        if (auto* g = dynamic_cast<GameObject*>(&o))
            return g;
        if (auto* c = dynamic_cast<Component*>(&o))
            return &c->gameObject();
        return nullptr;
    } else {
        // The direct cast has to come first. When Copy passes in a cloned component, it keeps that
        // very component, even if an earlier one of the same type sits on the object; GetComponent
        // would return the first.
        if (auto* x = dynamic_cast<X*>(&o))
            return x;
        if (auto* g = dynamic_cast<GameObject*>(&o))
            return g->GetComponent<X>();
        return nullptr;
    }
}
} // namespace detail

// Plain values: no references, clones copy them.
struct PlainCodec {
    static bool HasRefs() { return false; }
    template <class T> static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <> struct FieldCodec<bool> : PlainCodec {
    static bool Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        // Nothing is coerced: 0, 1 and "true" are rejected.
        if (!j.is_boolean())
            return ctx.Fail(std::string("expected true or false, got ") + ContentJson::Describe(j));
        out = j.get<bool>();
        return true;
    }
    static nlohmann::json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> : PlainCodec {
    static bool Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        // Values above the signed 64-bit maximum, such as 18446744073709551615, cannot pass
        // through the int64 below, so unsigned 64-bit fields take them directly. Other numbers
        // continue below, where a negative one fails the range check.
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
            if (j.is_number_unsigned()) {
                out = j.get<std::uint64_t>();
                return true;
            }
        }
        std::int64_t v = 0;
        if (!detail::ReadInteger(j, v, ctx))
            return false;
        // Without this the cast would wrap: a uint8_t field given 256 would store 0, and -1 would
        // store 255.
        if (!std::in_range<T>(v))
            return ctx.Fail(std::to_string(v) + " is out of range for this field");
        out = static_cast<T>(v);
        return true;
    }
    static nlohmann::json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> : PlainCodec {
    static bool Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        double v = 0;
        if (!detail::ReadDouble(j, v, ctx))
            return false;
        // Compared as double before narrowing, because converting a double beyond the range of
        // float is undefined. A float field rejects 1e39, its limit being about 3.4e38.
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Fail("number is out of range for this field");
        out = static_cast<T>(v);
        return true;
    }
    static nlohmann::json Write(const T& v, WriteContext&) {
        // Passed on as a double, 0.1f would be written as 0.10000000149011612.
        if constexpr (std::is_same_v<T, float>)
            return detail::FloatJson(v);
        else
            return v;
    }
};

template <> struct FieldCodec<std::string> : PlainCodec {
    static bool Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string())
            return ctx.Fail(std::string("expected a string, got ") + ContentJson::Describe(j));
        out = j.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

// Enumerations: names from EnumNames<E> (numbers are accepted too); names are written.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec {
    static bool Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        return detail::ReadEnum(j, out, EnumTableOf<E>(), ctx);
    }
    static nlohmann::json Write(const E& v, WriteContext&) { return detail::WriteEnum(v, EnumTableOf<E>()); }
};

// Vectors: [x, y(, z, w)] or {"x":..,"y":..}.
template <> struct FieldCodec<Vector2> : PlainCodec {
    static bool Read(const nlohmann::json& j, Vector2& out, ReadContext& ctx) {
        static constexpr const char* names[] = {"x", "y"};
        // Seeded with the current value because the object form may name only some members: {"y":
        // 5} read over (1, 2) gives (1, 5).
        float v[2] = {out.x, out.y};
        // ReadFloats works on the local array, so a failure halfway through cannot leave `out`
        // half changed.
        if (!detail::ReadFloats(j, v, names, 2, ctx))
            return false;
        out = {v[0], v[1]};
        return true;
    }
    static nlohmann::json Write(const Vector2& v, WriteContext&) {
        const float f[2] = {v.x, v.y};
        return detail::WriteFloats(f, 2);
    }
};

template <> struct FieldCodec<Vector3> : PlainCodec {
    static bool Read(const nlohmann::json& j, Vector3& out, ReadContext& ctx) {
        static constexpr const char* names[] = {"x", "y", "z"};
        float v[3] = {out.x, out.y, out.z};
        if (!detail::ReadFloats(j, v, names, 3, ctx))
            return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static nlohmann::json Write(const Vector3& v, WriteContext&) {
        const float f[3] = {v.x, v.y, v.z};
        return detail::WriteFloats(f, 3);
    }
};

template <> struct FieldCodec<Vector4> : PlainCodec {
    static bool Read(const nlohmann::json& j, Vector4& out, ReadContext& ctx) {
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        // w is seeded like the rest: {"x": 1} read over (0, 0, 0, 1) gives (1, 0, 0, 1).
        float v[4] = {out.x, out.y, out.z, out.w};
        if (!detail::ReadFloats(j, v, names, 4, ctx))
            return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static nlohmann::json Write(const Vector4& v, WriteContext&) {
        const float f[4] = {v.x, v.y, v.z, v.w};
        return detail::WriteFloats(f, 4);
    }
};

// Rectangles: [x, y, width, height] or {"x":..,"y":..,"width":..,"height":..}.
template <> struct FieldCodec<Rect> : PlainCodec {
    static bool Read(const nlohmann::json& j, Rect& out, ReadContext& ctx) {
        // The order here must match the array below, since ReadFloats pairs names and values by
        // index. The last two are a size, not a corner: [10, 20, 30, 40] reaches to x 40 and y 60.
        static constexpr const char* names[] = {"x", "y", "width", "height"};
        float v[4] = {out.x, out.y, out.width, out.height};
        if (!detail::ReadFloats(j, v, names, 4, ctx))
            return false;
        out = Rect(v[0], v[1], v[2], v[3]);
        return true;
    }
    static nlohmann::json Write(const Rect& r, WriteContext&) {
        const float f[4] = {r.x, r.y, r.width, r.height};
        return detail::WriteFloats(f, 4);
    }
};

// Rotations: Euler degrees [x, y, z] (the engine's Z-X-Y order), or {"x","y","z","w"} /
// [x, y, z, w] as a quaternion. Written as Euler degrees.
template <> struct FieldCodec<Quaternion> : PlainCodec {
    static bool Read(const nlohmann::json& j, Quaternion& out, ReadContext& ctx);
    static nlohmann::json Write(const Quaternion& q, WriteContext&);
};

// Colours: [r, g, b(, a)] in 0..1, {"r","g","b","a"}, or "#RRGGBB" / "#RRGGBBAA". Written as [r, g, b, a].
template <> struct FieldCodec<Color> : PlainCodec {
    static bool Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
        return detail::ReadColor(j, out, ctx);
    }
    static nlohmann::json Write(const Color& c, WriteContext&) {
        const float f[4] = {c.r, c.g, c.b, c.a};
        return detail::WriteFloats(f, 4);
    }
};

// 8-bit colours: the same forms in 0..1 or hex; written as "#RRGGBBAA".
template <> struct FieldCodec<Color32> : PlainCodec {
    static bool Read(const nlohmann::json& j, Color32& out, ReadContext& ctx);
    static nlohmann::json Write(const Color32& c, WriteContext&);
};

// Lists of another field type, as a JSON array. Reading replaces the old contents and never merges
// with them.
template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array())
            return ctx.Fail(std::string("expected an array, got ") + ContentJson::Describe(j));
        // Collected on the side, so one bad element rejects the whole list and leaves `out` as it
        // was.
        std::vector<T> values;
        values.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A fault in the third element is reported as "[2]: ...". The guard trims the step
            // again on the early return too, by which time Fail has already stored the full
            // location in the message.
            ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            // Made anew for each element, so members that an object form leaves out get their
            // defaults, not values from the previous element or the old list.
            T value{};
            if (!FieldCodec<T>::Read(j[i], value, ctx))
                return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }
    static nlohmann::json Write(const std::vector<T>& v, WriteContext& ctx) {
        // A default-constructed json is null, which Read would reject; this way an empty list is
        // written as [].
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v)
            out.push_back(FieldCodec<T>::Write(e, ctx));
        return out;
    }
    static bool HasRefs() { return FieldCodec<T>::HasRefs(); }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneContext& c) {
        if (!HasRefs()) {
            to = from;
            return;
        }
        // Drops surplus elements the clone already had and adds missing ones; the loop then
        // overwrites the elements one by one.
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCodec<T>::Copy(from[i], to[i], c);
    }
};

// Maps by text key, or by enumeration member name: a JSON object.
template <class K, class V>
requires(std::is_same_v<K, std::string> || std::is_enum_v<K>) struct FieldCodec<std::map<K, V>> {
    static bool Read(const nlohmann::json& j, std::map<K, V>& out, ReadContext& ctx) {
        if (!j.is_object())
            return ctx.Fail(std::string("expected an object, got ") + ContentJson::Describe(j));
        std::map<K, V> values;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Lives through both the key and the value read, so a bad key is reported under its
            // own name as well.
            ReadContext::Scope scope(ctx, "[" + it.key() + "]");
            K key{};
            if constexpr (std::is_enum_v<K>) {
                // The key is wrapped as a JSON string so that ReadEnum looks it up by name and
                // lists the valid names when it is unknown.
                if (!detail::ReadEnum(nlohmann::json(it.key()), key, EnumTableOf<K>(), ctx))
                    return false;
            } else {
                key = it.key();
            }
            V value{};
            if (!FieldCodec<V>::Read(it.value(), value, ctx))
                return false;
            // If two keys stand for the same enumeration value, the one visited later replaces the
            // earlier.
            values[key] = std::move(value);
        }
        out = std::move(values);
        return true;
    }
    static nlohmann::json Write(const std::map<K, V>& m, WriteContext& ctx) {
        // Keeps an empty map as {} instead of null, which Read would reject.
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, v] : m) {
            std::string key;
            if constexpr (std::is_enum_v<K>) {
                nlohmann::json name = detail::WriteEnum(k, EnumTableOf<K>());
                // JSON keys must be text, so an unnamed value has its number turned into digits, 7
                // into "7".
                key = name.is_string() ? name.get<std::string>() : name.dump();
            } else {
                key = k;
            }
            out[key] = FieldCodec<V>::Write(v, ctx);
        }
        return out;
    }
    static bool HasRefs() { return FieldCodec<V>::HasRefs(); }
    static void Copy(const std::map<K, V>& from, std::map<K, V>& to, const CloneContext& c) {
        if (!HasRefs()) {
            to = from;
            return;
        }
        // Entries the clone already had must go, or keys absent from the original would survive.
        to.clear();
        for (const auto& [k, v] : from)
            FieldCodec<V>::Copy(v, to[k], c);
    }
};

// Scene-object references: an object path inside the same prefab or scene, or null.
template <class X> struct FieldCodec<Ref<X>> {
    static bool Read(const nlohmann::json& j, Ref<X>& out, ReadContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out.reset();
            return true;
        }
        if (!j.is_string())
            return ctx.Fail(std::string("expected an object path, got ") + ContentJson::Describe(j));
        // Tested after the empty case, so null and "" still read where no resolver is set and only
        // a real path fails.
        if (!ctx.resolvePath)
            return ctx.Fail("object references are not allowed here");
        const std::string& path = j.get_ref<const std::string&>();
        std::string error;
        Object* o = ctx.resolvePath(path, error);
        X* target = o ? detail::RefTarget<X>(*o) : nullptr;
        if (!target) {
            // Two misses arrive here. If the path led nowhere, resolvePath has set the error; if
            // it led to an object without an X, the message is made here.
            if (o)
                error = "object '" + path + "' has no " + TypeNameOf(typeid(X)) + " component";
            if (ctx.strict)
                return ctx.Fail(error);
            // A lenient read still returns true, so the caller stores the null and goes on, with
            // the reason kept in ctx.problems.
            ctx.Problem(error + "; the reference stays empty");
            out.reset();
            return true;
        }
        out = target;
        return true;
    }
    static nlohmann::json Write(const Ref<X>& v, WriteContext& ctx) {
        const X* p = v.get();
        // Without a writeObject callback there is no way to express the object, so even a set
        // reference is written as null.
        if (!p || !ctx.writeObject)
            return nullptr;
        return ctx.writeObject(*p);
    }
    static bool HasRefs() { return true; }
    static void Copy(const Ref<X>& from, Ref<X>& to, const CloneContext& c) {
        X* p = from.get();
        // Only targets within the cloned tree are in the map. A reference to a cloned child moves
        // to the copy of that child, while one to an outside object, or a null one, is assigned
        // unchanged.
        Object* mapped = p ? c.Find(p) : nullptr;
        if (mapped)
            to = detail::RefTarget<X>(*mapped);
        else
            to = from;
    }
};

// Asset references: the asset id, or null.
template <class A> struct FieldCodec<AssetRef<A>> : PlainCodec {
    // Counts as plain because it holds an id and not a scene object, so clones refer to the same
    // asset as the original.
    static bool Read(const nlohmann::json& j, AssetRef<A>& out, ReadContext& ctx) {
        // A context without a database falls back on the one the field is already bound to, so
        // such a read does not unbind it.
        AssetDatabase* db = ctx.assets ? ctx.assets : out.database();
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out = AssetRef<A>({}, db);
            return true;
        }
        if (!j.is_string())
            return ctx.Fail(std::string("expected an asset id, got ") + ContentJson::Describe(j));
        const std::string& id = j.get_ref<const std::string&>();
        std::string error;
        // With no database at all the id cannot be checked and is stored as given.
        if (db && !db->template Exists<A>(id, &error)) {
            if (ctx.strict)
                return ctx.Fail(error);
            ctx.Problem(error + "; the reference stays empty");
            out = AssetRef<A>({}, db);
            return true;
        }
        out = AssetRef<A>(id, db);
        return true;
    }
    static nlohmann::json Write(const AssetRef<A>& v, WriteContext&) {
        if (v.empty())
            return nullptr;
        return v.id();
    }
};

} // namespace engine
