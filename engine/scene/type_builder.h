#pragma once
// Declaring a component type for scene files and calls by name:
//
//     void registerPlayer(Registry& r) {
//         TypeBuilder<Player>(r, "Player")
//             .field("speed", &Player::speed)
//             .field("joystick", &Player::joystick)
//             .op("stunnoff", &Player::stunnoff);
//     }
//
// Field types understood: bool, int, float, std::string, vec2/vec3/vec4 (and
// Color), quat (Euler degrees), enums (by name, see enumField), Ref<SceneObject>,
// Ref<Transform>, Ref<any component>, TemplateRef, std::shared_ptr<asset>,
// std::vector of any of these, and nested records (see record()).
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/load_context.h"
#include "engine/scene/template_ref.h"

namespace rb {

template <class T>
struct Codec;

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsRefVector : std::false_type {};
template <class T>
struct IsRefVector<std::vector<Ref<T>>> : std::true_type {};

inline FieldInfo makeField(std::string name, std::string typeName,
                           std::function<void(void*, const Json&, LoadContext&)> load) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = std::move(typeName);
    f.load = std::move(load);
    return f;
}

// The component type a reference field wants (void for objects, transforms and non-references).
template <class M>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = std::conditional_t<std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>, void, T>;
};
template <class T>
struct RefTarget<std::vector<Ref<T>>> : RefTarget<Ref<T>> {};

// Adds `name` (or "name[i]") for the unset references or assets of a value.
template <class M>
void collectUnsetIn(const M& value, const std::string& name, std::vector<std::string>& out) {
    if constexpr (IsRef<M>::value || IsShared<M>::value) {
        if (!value) out.push_back(name);
    } else if constexpr (IsRefVector<M>::value) {
        for (size_t i = 0; i < value.size(); ++i)
            if (!value[i]) out.push_back(name + "[" + std::to_string(i) + "]");
    } else {
        (void)value;
        (void)name;
        (void)out;
    }
}
void collectUnsetInRecord(const void* self, const RecordInfo& info, const std::string& prefix,
                          std::vector<std::string>& out);

}  // namespace detail

// The loads of the plain types are in field_codecs.cpp.
template <>
struct Codec<bool> {
    static const char* name() { return "bool"; }
    static void load(bool& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<int> {
    static const char* name() { return "int"; }
    static void load(int& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<float> {
    static const char* name() { return "float"; }
    static void load(float& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<std::string> {
    static const char* name() { return "string"; }
    static void load(std::string& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<vec2> {
    static const char* name() { return "vec2"; }
    static void load(vec2& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<vec3> {
    static const char* name() { return "vec3"; }
    static void load(vec3& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<vec4> {
    static const char* name() { return "colour [r,g,b,a]"; }
    static void load(vec4& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<quat> {
    static const char* name() { return "rotation [x,y,z] degrees"; }
    static void load(quat& out, const Json& j, LoadContext& ctx);
};
template <>
struct Codec<TemplateRef> {
    static const char* name() { return "template"; }
    static void load(TemplateRef& out, const Json& j, LoadContext& ctx);
};
// References to objects, transforms and components.
template <class T>
struct Codec<Ref<T>> {
    static std::string name() {
        if constexpr (std::is_same_v<T, SceneObject>) return "object ref";
        else if constexpr (std::is_same_v<T, Transform>) return "transform ref";
        else return "component ref";
    }
    static void load(Ref<T>& out, const Json& j, LoadContext& ctx) {
        Ref<T>* slot = &out;
        detail::loadObjectRef(j, ctx, [slot](SceneObject* obj) {
            if (!obj) {
                *slot = nullptr;
            } else if constexpr (std::is_same_v<T, SceneObject>) {
                *slot = obj;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *slot = &obj->transform();
            } else {
                T* c = obj->getComponent<T>();
                if (!c) return false;
                *slot = c;
            }
            return true;
        });
    }
    // Only a component `accept` agrees to fills it.
    template <class Accept>
    static void loadOf(Ref<T>& out, const Json& j, LoadContext& ctx, const Accept& accept) {
        Ref<T>* slot = &out;
        detail::loadObjectRef(j, ctx, [slot, accept](SceneObject* obj) {
            if (!obj) {
                *slot = nullptr;
                return true;
            }
            for (T* c : obj->getComponents<T>())
                if (accept(*c)) {
                    *slot = c;
                    return true;
                }
            return false;
        });
    }
};
// Data assets: {"asset": "assets/levels.json"}.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static const char* name() { return "asset"; }
    static void load(std::shared_ptr<T>& out, const Json& j, LoadContext& ctx) {
        out = std::static_pointer_cast<T>(detail::loadAssetRef(j, ctx, typeid(T)));
    }
};
template <class T>
struct Codec<std::vector<T>> {
    static std::string name() { return std::string("array of ") + Codec<T>::name(); }
    static void load(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        detail::loadArray(
            j, ctx,
            [&out](size_t n) {
                out.clear();
                out.resize(n);
            },
            [&out, &ctx](size_t i, const Json& e) { Codec<T>::load(out[i], e, ctx); }, true);
    }
    template <class Accept>
    static void loadOf(std::vector<T>& out, const Json& j, LoadContext& ctx, const Accept& accept) {
        detail::loadArray(
            j, ctx,
            [&out](size_t n) {
                out.clear();
                out.resize(n);
            },
            [&out, &ctx, &accept](size_t i, const Json& e) { Codec<T>::loadOf(out[i], e, ctx, accept); }, true);
    }
};

// Builder of the fields of a plain record type (nested groups of scene values,
// data assets) or of a component type.
template <class C>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : m_info(&info) {}

    // `member` may be declared on a base class of C (a character's shared hand state).
    template <class M, class B>
    RecordBuilder& field(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, C>, "the field's member belongs to another type");
        FieldInfo f = detail::makeField(name, Codec<M>::name(), [member](void* self, const Json& j, LoadContext& ctx) {
            Codec<M>::load(static_cast<C*>(self)->*member, j, ctx);
        });
        using Target = typename detail::RefTarget<M>::type;
        if constexpr (!std::is_void_v<Target>) f.refType = typeid(Target);
        std::string n = name;
        f.collectUnset = [member, n](const void* self, std::vector<std::string>& out) {
            detail::collectUnsetIn(static_cast<const C*>(self)->*member, n, out);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }
    // A reference (or list of references) to an interface T that only some of
    // its components may fill: those `accept` agrees to (the player among the
    // characters, say). `describedAs` is what the reference is called in
    // --describe-types and the docs (the stored type of those components).
    template <class T, class B>
    RecordBuilder& fieldOf(const char* name, Ref<T> B::*member, const char* describedAs, bool (*accept)(const T&)) {
        return refFieldOf<Ref<T>, T>(name, member, describedAs, accept);
    }
    template <class T, class B>
    RecordBuilder& fieldOf(const char* name, std::vector<Ref<T>> B::*member, const char* describedAs,
                           bool (*accept)(const T&)) {
        return refFieldOf<std::vector<Ref<T>>, T>(name, member, describedAs, accept);
    }
    // An enumeration read by value name (or by number).
    template <class E, class B>
    RecordBuilder& enumField(const char* name, E B::*member, std::vector<std::string> names) {
        static_assert(std::is_base_of_v<B, C>, "the field's member belongs to another type");
        FieldInfo f = detail::makeField(name, "enum", [member, names](void* self, const Json& j, LoadContext& ctx) {
            static_cast<C*>(self)->*member = E(detail::loadEnum(j, ctx, names));
        });
        f.enumValues = names;
        m_info->fields.push_back(std::move(f));
        return *this;
    }
    // A stored name a scene may not set, because the component works it out
    // itself and a value from a file would be overwritten unseen: refused with `why`.
    RecordBuilder& notSceneSet(const char* name, const char* why) {
        std::string message = std::string("'") + name + "' is not set in a scene: " + why;
        m_info->fields.push_back(
            detail::makeField(name, std::string("not set in a scene (") + why + ")",
                              [message](void*, const Json&, LoadContext& ctx) { ctx.fail(message); }));
        return *this;
    }
    // A nested record: `describe(RecordBuilder<R>&)` lists its fields.
    template <class R>
    RecordBuilder& record(const char* name, R C::*member, void (*describe)(RecordBuilder<R>&)) {
        auto info = std::make_shared<RecordInfo>();
        info->name = name;
        RecordBuilder<R> b(*info);
        describe(b);
        FieldInfo f = detail::makeField(name, "record", [member, info](void* self, const Json& j, LoadContext& ctx) {
            loadRecord(&(static_cast<C*>(self)->*member), *info, j, ctx);
        });
        f.record = info;
        std::string n = name;
        f.collectUnset = [member, info, n](const void* self, std::vector<std::string>& out) {
            detail::collectUnsetInRecord(&(static_cast<const C*>(self)->*member), *info, n + ".", out);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }
    // An array of nested records.
    template <class R>
    RecordBuilder& records(const char* name, std::vector<R> C::*member, void (*describe)(RecordBuilder<R>&)) {
        auto info = std::make_shared<RecordInfo>();
        info->name = name;
        RecordBuilder<R> b(*info);
        describe(b);
        FieldInfo f =
            detail::makeField(name, "array of records", [member, info](void* self, const Json& j, LoadContext& ctx) {
                auto& v = static_cast<C*>(self)->*member;
                detail::loadArray(
                    j, ctx,
                    [&v](size_t n) {
                        v.clear();
                        v.resize(n);
                    },
                    [&v, &info, &ctx](size_t i, const Json& e) { loadRecord(&v[i], *info, e, ctx); }, false);
            });
        f.record = info;
        std::string n = name;
        f.collectUnset = [member, info, n](const void* self, std::vector<std::string>& out) {
            const auto& v = static_cast<const C*>(self)->*member;
            for (size_t i = 0; i < v.size(); ++i)
                detail::collectUnsetInRecord(&v[i], *info, n + "[" + std::to_string(i) + "].", out);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }

    // A condition on the whole record, checked when it has been read: `fn`
    // returns what is wrong, or an empty string.
    RecordBuilder& check(std::string (*fn)(const C&)) {
        m_info->check = [fn](const void* self) { return fn(*static_cast<const C*>(self)); };
        return *this;
    }

protected:
    RecordInfo* m_info;

private:
    template <class M, class T, class B>
    RecordBuilder& refFieldOf(const char* name, M B::*member, const char* describedAs, bool (*accept)(const T&)) {
        static_assert(std::is_base_of_v<B, C>, "the field's member belongs to another type");
        FieldInfo f = detail::makeField(name, Codec<M>::name(),
                                        [member, accept](void* self, const Json& j, LoadContext& ctx) {
                                            Codec<M>::loadOf(static_cast<C*>(self)->*member, j, ctx, accept);
                                        });
        f.refTypeName = describedAs;
        std::string n = name;
        f.collectUnset = [member, n](const void* self, std::vector<std::string>& out) {
            detail::collectUnsetIn(static_cast<const C*>(self)->*member, n, out);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }
};

template <class C>
class TypeBuilder : public RecordBuilder<C> {
public:
    TypeBuilder(Registry& r, const char* name)
        : RecordBuilder<C>(dummy()), m_type(&r.add(name, typeid(C))), m_registry(&r) {
        this->m_info = &m_type->record;
        m_type->record.name = name;
        m_type->create = [] { return std::unique_ptr<Component>(new C()); };
        m_type->self = [](Component& c) -> void* { return static_cast<C*>(&c); };
    }
    template <class M, class B>
    TypeBuilder& field(const char* name, M B::*member) {
        RecordBuilder<C>::field(name, member);
        if constexpr (detail::IsRef<M>::value)
            m_type->namers.push_back([member, name](Component& c) { (static_cast<C&>(c).*member).setFieldName(name); });
        return *this;
    }
    template <class M, class B, class T>
    TypeBuilder& fieldOf(const char* name, M B::*member, const char* describedAs, bool (*accept)(const T&)) {
        RecordBuilder<C>::fieldOf(name, member, describedAs, accept);
        if constexpr (detail::IsRef<M>::value)
            m_type->namers.push_back([member, name](Component& c) { (static_cast<C&>(c).*member).setFieldName(name); });
        return *this;
    }
    template <class E, class B>
    TypeBuilder& enumField(const char* name, E B::*member, std::vector<std::string> names) {
        RecordBuilder<C>::enumField(name, member, std::move(names));
        return *this;
    }
    TypeBuilder& notSceneSet(const char* name, const char* why) {
        RecordBuilder<C>::notSceneSet(name, why);
        return *this;
    }
    // References a level must set, reported by the content check when unset: a
    // field, or a group inside a record ("Ui_items.panels.IngamePanel").
    TypeBuilder& needs(std::initializer_list<const char*> fields) {
        for (const char* f : fields) m_type->needed.push_back(f);
        return *this;
    }
    template <class R>
    TypeBuilder& record(const char* name, R C::*member, void (*describe)(RecordBuilder<R>&)) {
        RecordBuilder<C>::record(name, member, describe);
        return *this;
    }
    // Lookups of the C++ base class B (references, messages, --describe-types)
    // name this stored type, unless an earlier type took it.
    template <class B>
    TypeBuilder& lookedUpAs() {
        static_assert(std::is_base_of_v<B, C>, "not a base of this type");
        m_registry->nameBase(typeid(B), *m_type);
        return *this;
    }
    // Runs this type's components before (lower) or after (higher) those of
    // other types in each phase; types without one are at rank 0.
    TypeBuilder& executionRank(int rank) {
        m_type->executionRank = rank;
        return *this;
    }
    // A named operation: reachable by delayed calls, animation events and UI controls.
    template <class B>
    TypeBuilder& op(const char* name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, C>, "the operation belongs to another type");
        m_type->operations[name] = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }
    // An operation given as a callable, for operations a table of kinds declares.
    TypeBuilder& op(const char* name, std::function<void(C&)> fn) {
        m_type->operations[name] = [fn = std::move(fn)](Component& c) { fn(static_cast<C&>(c)); };
        return *this;
    }
    // A check run when the whole file has been read: returns "" or the problem with `field`.
    TypeBuilder& check(const char* field, std::string (*fn)(const C&)) {
        m_type->loadChecks.push_back(
            LoadCheck{field, [fn](const Component& c) { return fn(static_cast<const C&>(c)); }});
        return *this;
    }
    // A check of the content checker only (roombrawl --check-content): "" or the problem with `field`.
    TypeBuilder& audit(const char* field, std::string (*fn)(const C&)) {
        m_type->audits.push_back(LoadCheck{field, [fn](const Component& c) { return fn(static_cast<const C&>(c)); }});
        return *this;
    }
    // Names a Ref member that is not a scene field, for null-reference messages.
    template <class T, class B>
    TypeBuilder& refName(const char* name, Ref<T> B::*member) {
        m_type->namers.push_back([member, name](Component& c) { (static_cast<C&>(c).*member).setFieldName(name); });
        return *this;
    }

private:
    static RecordInfo& dummy() {
        static RecordInfo d;
        return d;
    }
    TypeInfo* m_type;
    Registry* m_registry;
};

// Declares a data-asset type: a record read from its own JSON file whose
// "type" names it.
template <class A>
RecordBuilder<A> assetType(Registry& r, const char* name) {
    RecordInfo& info = r.addAsset(name, typeid(A), [] { return std::shared_ptr<void>(std::make_shared<A>()); });
    return RecordBuilder<A>(info);
}

}  // namespace rb
