/*
 * Builds, for a C++ type, a table of type-erased accessors that read a field from JSON, write it
 * back and copy it between objects. A type's Describe fills a Fields<T> builder through pointers
 * to members; DescribedFields runs it once per type and keeps the result. The FieldCodec
 * specialization at the end lets a described struct be a field itself, going through its own
 * table. The accessors cast void* straight to T, so callers must pass the address of exactly the
 * described type, not of a base.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/content/FieldInfo.h"

namespace engine {

// A forward declaration is enough here: std::is_base_of needs the derived type to be complete, not
// the base.
class Component;

// The field list a type builds in its `static void Describe(engine::Fields<T>& f)`:
//   f.Field("timeLoading", &LoadingStartManager::timeLoading);
//   f.Enum("levelType", &X::levelType, {{"Bonus", 0}, {"Tutorial", 1}});
//   f.Inherit<BaseEnemy>();           // the base's Describe(Fields<BaseEnemy>&)
// A base may instead declare `template <class Self> static void Describe(engine::Fields<Self>&)`,
// which its subclasses then inherit as it is. Describing a name twice replaces the first.
template <class T> class Fields {
public:
    template <class M, class C> Fields& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described type or a base");
        M T::*m = member;
        FieldInfo info;
        info.name = std::move(name);
        info.hasRefs = FieldCodec<M>::HasRefs();
        info.read = [m](void* self, const nlohmann::json& value, ReadContext& ctx) {
            T& obj = *static_cast<T*>(self);
            // Starting from the current value lets a nested record keep the members its JSON
            // leaves out: {min 1, max 5} read from {"max": 9} becomes {1, 9}. A read that fails
            // halfway spoils only this copy.
            M copy = obj.*m;
            if (!FieldCodec<M>::Read(value, copy, ctx))
                return false;
            obj.*m = std::move(copy);
            return true;
        };
        info.write = [m](const void* self, WriteContext& ctx) {
            return FieldCodec<M>::Write(static_cast<const T*>(self)->*m, ctx);
        };
        info.copy = [m](const void* from, void* to, const CloneContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const T*>(from)->*m, static_cast<T*>(to)->*m, ctx);
        };
        return Add(std::move(info));
    }

    // An enumeration or integer (or a vector of either) named by this table instead of EnumNames<E>.
    template <class E, class C> Fields& Enum(std::string name, E C::*member, EnumTable names) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described type or a base");
        E T::*m = member;
        FieldInfo info;
        info.name = std::move(name);
        // hasRefs stays false here, as numbers refer to no object, so loaders need not put off
        // this field. The read and write lambdas keep their own `names`, since they outlive this
        // call.
        info.read = [m, names](void* self, const nlohmann::json& value, ReadContext& ctx) {
            T& obj = *static_cast<T*>(self);
            E copy = obj.*m;
            if (!ReadTableEnum(value, copy, names, ctx))
                return false;
            obj.*m = std::move(copy);
            return true;
        };
        info.write = [m, names](const void* self, WriteContext&) {
            return WriteTableEnum(static_cast<const T*>(self)->*m, names);
        };
        info.copy = [m](const void* from, void* to, const CloneContext&) {
            static_cast<T*>(to)->*m = static_cast<const T*>(from)->*m;
        };
        return Add(std::move(info));
    }

    // Every field a base class describes.
    template <class Base> Fields& Inherit() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
        Fields<Base> base;
        Base::Describe(base);
        for (FieldInfo& b : base.Take()) {
            FieldInfo info;
            info.name = b.name;
            info.hasRefs = b.hasRefs;
            // The void* holds the address of a T, so it goes back to T before the step to Base.
            // With several bases the Base part may start at a nonzero offset, which a direct cast
            // from void* would miss.
            info.read = [r = b.read](void* self, const nlohmann::json& value, ReadContext& ctx) {
                return r(static_cast<Base*>(static_cast<T*>(self)), value, ctx);
            };
            info.write = [w = b.write](const void* self, WriteContext& ctx) {
                return w(static_cast<const Base*>(static_cast<const T*>(self)), ctx);
            };
            info.copy = [c = b.copy](const void* from, void* to, const CloneContext& ctx) {
                c(static_cast<const Base*>(static_cast<const T*>(from)),
                  static_cast<Base*>(static_cast<T*>(to)), ctx);
            };
            Add(std::move(info));
        }
        return *this;
    }

    std::vector<FieldInfo> Take() { return std::move(fields_); }

private:
    // Replaces in place, so a field described again keeps its position and the last description
    // wins. A field meant to override an inherited one must therefore come after Inherit; the
    // other way round, the base's version takes over.
    Fields& Add(FieldInfo info) {
        for (auto& f : fields_)
            if (f.name == info.name) {
                f = std::move(info);
                return *this;
            }
        fields_.push_back(std::move(info));
        return *this;
    }

    template <class E>
    static bool ReadTableEnum(const nlohmann::json& j, E& out, const EnumTable& t, ReadContext& ctx) {
        if constexpr (detail::EnumLike<E>) {
            return detail::ReadEnum(j, out, t, ctx);
        } else {
            static_assert(std::is_same_v<E, std::vector<typename E::value_type>> &&
                              detail::EnumLike<typename E::value_type>,
                          "Enum() takes an enumeration or integer, or a std::vector of one");
            if (!j.is_array())
                return ctx.Fail(std::string("expected an array, got ") + ContentJson::Describe(j));
            // Elements gather in a fresh vector, so the JSON replaces the old list instead of
            // adding to it, and an empty array empties it. While element 1 is read the location
            // ends in "[1]"; if it is rejected, `out` is left untouched.
            E values;
            for (std::size_t i = 0; i < j.size(); ++i) {
                ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
                typename E::value_type v{};
                if (!detail::ReadEnum(j[i], v, t, ctx))
                    return false;
                values.push_back(v);
            }
            out = std::move(values);
            return true;
        }
    }
    template <class E> static nlohmann::json WriteTableEnum(const E& v, const EnumTable& t) {
        if constexpr (detail::EnumLike<E>) {
            return detail::WriteEnum(v, t);
        } else {
            nlohmann::json out = nlohmann::json::array();
            for (auto e : v)
                out.push_back(detail::WriteEnum(e, t));
            return out;
        }
    }

    std::vector<FieldInfo> fields_;
};

// Types that describe their fields.
template <class T>
concept Described = requires(Fields<T>& f) {
    T::Describe(f);
};

// The fields of a described type, built once (the table is constant afterwards).
template <class T> const std::vector<FieldInfo>& DescribedFields() {
    // A function-local static is initialized once even when several threads call, and it is const,
    // so pointers to its entries stay valid until static objects are destroyed.
    static const std::vector<FieldInfo> fields = [] {
        Fields<T> f;
        T::Describe(f);
        return f.Take();
    }();
    return fields;
}

// Nested records: plain structs with a Describe, read from a JSON object. Members left out
// keep their defaults; unknown members are warned about.
template <class S>
requires(Described<S> && !std::is_base_of_v<Component, S> &&
         !std::is_base_of_v<Asset, S>) struct FieldCodec<S> {
    static bool Read(const nlohmann::json& j, S& out, ReadContext& ctx) {
        if (!j.is_object())
            return ctx.Fail(std::string("expected an object, got ") + ContentJson::Describe(j));
        const auto& fields = DescribedFields<S>();
        // nlohmann's default object is sorted by key, so members are read in key order, not in the
        // order Describe lists them. Fields read before a failing one have already changed `out`;
        // a caller that needs all or nothing passes a copy, as Field does.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = nullptr;
            for (auto& f : fields)
                if (f.name == it.key())
                    field = &f;
            ReadContext::Scope scope(ctx, "." + it.key());
            if (!field) {
                ctx.Warn("unknown field");
                continue;
            }
            if (!field->read(&out, it.value(), ctx))
                return false;
        }
        return true;
    }
    static nlohmann::json Write(const S& v, WriteContext& ctx) {
        nlohmann::json out = nlohmann::json::object();
        for (auto& f : DescribedFields<S>())
            out[f.name] = f.write(&v, ctx);
        return out;
    }
    static bool HasRefs() {
        for (auto& f : DescribedFields<S>())
            if (f.hasRefs)
                return true;
        return false;
    }
    static void Copy(const S& from, S& to, const CloneContext& ctx) {
        // The assignment also carries over members that are not described. The pass over the
        // fields is then needed only to point references at clones, so records without references
        // skip it.
        to = from;
        if (HasRefs())
            for (auto& f : DescribedFields<S>())
                f.copy(&from, &to, ctx);
    }
};

} // namespace engine
