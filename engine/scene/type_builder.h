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
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"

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

inline float number(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number, got " + j.dump());
    return j.get<float>();
}
template <int N>
glm::vec<N, float> vecN(const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N)
        ctx.fail("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = number(j[i], ctx);
    return v;
}
SceneObject* refTarget(const Json& j, LoadContext& ctx);
}  // namespace detail

template <>
struct Codec<bool> {
    static const char* name() { return "bool"; }
    static void load(bool& out, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false, got " + j.dump());
        out = j.get<bool>();
    }
};
template <>
struct Codec<int> {
    static const char* name() { return "int"; }
    static void load(int& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected an integer, got " + j.dump());
        out = j.get<int>();
    }
};
template <>
struct Codec<float> {
    static const char* name() { return "float"; }
    static void load(float& out, const Json& j, LoadContext& ctx) { out = detail::number(j, ctx); }
};
template <>
struct Codec<std::string> {
    static const char* name() { return "string"; }
    static void load(std::string& out, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string, got " + j.dump());
        out = j.get<std::string>();
    }
};
template <>
struct Codec<vec2> {
    static const char* name() { return "vec2"; }
    static void load(vec2& out, const Json& j, LoadContext& ctx) { out = detail::vecN<2>(j, ctx); }
};
template <>
struct Codec<vec3> {
    static const char* name() { return "vec3"; }
    static void load(vec3& out, const Json& j, LoadContext& ctx) { out = detail::vecN<3>(j, ctx); }
};
template <>
struct Codec<vec4> {
    static const char* name() { return "colour [r,g,b,a]"; }
    static void load(vec4& out, const Json& j, LoadContext& ctx) { out = detail::vecN<4>(j, ctx); }
};
template <>
struct Codec<quat> {
    static const char* name() { return "rotation [x,y,z] degrees"; }
    static void load(quat& out, const Json& j, LoadContext& ctx) { out = fromEuler(detail::vecN<3>(j, ctx)); }
};
template <>
struct Codec<TemplateRef> {
    static const char* name() { return "template"; }
    static void load(TemplateRef& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
            ctx.fail("expected {\"template\": \"path\"}, got " + j.dump());
        try {
            out.tmpl = ctx.content.loadTemplate(j["template"].get<std::string>());
        } catch (const LoadError& e) {
            ctx.fail(e.what());
        }
    }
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
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            ctx.fail("expected {\"ref\": \"object path\"} or null, got " + j.dump());
        std::string path = j["ref"].get<std::string>();
        Ref<T>* slot = &out;
        ctx.defer([slot, path, &ctx] {
            SceneObject* obj = ctx.resolvePath(path);
            if constexpr (std::is_same_v<T, SceneObject>) {
                *slot = obj;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *slot = &obj->transform();
            } else {
                T* c = obj->getComponent<T>();
                if (!c) ctx.fail("object '" + path + "' has no component of the field's type");
                *slot = c;
            }
        });
    }
};
// Data assets: {"asset": "assets/levels.json"}.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static const char* name() { return "asset"; }
    static void load(std::shared_ptr<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
            ctx.fail("expected {\"asset\": \"path\"} or null, got " + j.dump());
        try {
            out = std::static_pointer_cast<T>(ctx.content.loadAsset(typeid(T), j["asset"].get<std::string>()));
        } catch (const LoadError& e) {
            ctx.fail(e.what());
        }
    }
};
template <class T>
struct Codec<std::vector<T>> {
    static std::string name() { return std::string("array of ") + Codec<T>::name(); }
    static void load(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected an array, got " + j.dump());
        out.clear();
        out.resize(j.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            Codec<T>::load(out[i], j[i], ctx);
        }
        ctx.field = field;
    }
};

// Reads a JSON object into a record described by `info`; unknown keys are errors.
void loadRecord(void* self, const RecordInfo& info, const Json& j, LoadContext& ctx);

// Builder of the fields of a plain record type (nested groups of scene values,
// data assets) or of a component type.
template <class C>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : m_info(&info) {}

    template <class M>
    RecordBuilder& field(const char* name, M C::*member) {
        m_info->fields.push_back(
            FieldInfo{name, Codec<M>::name(), [member](void* self, const Json& j, LoadContext& ctx) {
                          Codec<M>::load(static_cast<C*>(self)->*member, j, ctx);
                      }});
        return *this;
    }
    // An enumeration read by value name (or by number).
    template <class E>
    RecordBuilder& enumField(const char* name, E C::*member, std::vector<std::string> names) {
        m_info->fields.push_back(FieldInfo{name, "enum", [member, names](void* self, const Json& j, LoadContext& ctx) {
                                               E& out = static_cast<C*>(self)->*member;
                                               if (j.is_number_integer()) {
                                                   int v = j.get<int>();
                                                   if (v < 0 || v >= int(names.size()))
                                                       ctx.fail("enum value out of range: " + j.dump());
                                                   out = E(v);
                                                   return;
                                               }
                                               if (j.is_string())
                                                   for (size_t i = 0; i < names.size(); ++i)
                                                       if (names[i] == j.get<std::string>()) {
                                                           out = E(int(i));
                                                           return;
                                                       }
                                               std::string all;
                                               for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
                                               ctx.fail("expected one of " + all + ", got " + j.dump());
                                           }});
        return *this;
    }
    // A nested record: `describe(RecordBuilder<R>&)` lists its fields.
    template <class R>
    RecordBuilder& record(const char* name, R C::*member, void (*describe)(RecordBuilder<R>&)) {
        auto info = std::make_shared<RecordInfo>();
        info->name = name;
        RecordBuilder<R> b(*info);
        describe(b);
        m_info->fields.push_back(FieldInfo{name, "record", [member, info](void* self, const Json& j, LoadContext& ctx) {
                                               loadRecord(&(static_cast<C*>(self)->*member), *info, j, ctx);
                                           }});
        return *this;
    }
    // An array of nested records.
    template <class R>
    RecordBuilder& records(const char* name, std::vector<R> C::*member, void (*describe)(RecordBuilder<R>&)) {
        auto info = std::make_shared<RecordInfo>();
        info->name = name;
        RecordBuilder<R> b(*info);
        describe(b);
        m_info->fields.push_back(
            FieldInfo{name, "array of records", [member, info](void* self, const Json& j, LoadContext& ctx) {
                          if (!j.is_array()) ctx.fail("expected an array, got " + j.dump());
                          auto& v = static_cast<C*>(self)->*member;
                          v.clear();
                          v.resize(j.size());
                          for (size_t i = 0; i < j.size(); ++i) loadRecord(&v[i], *info, j[i], ctx);
                      }});
        return *this;
    }

protected:
    RecordInfo* m_info;
};

template <class C>
class TypeBuilder : public RecordBuilder<C> {
public:
    TypeBuilder(Registry& r, const char* name) : RecordBuilder<C>(dummy()), m_type(&r.add(name, typeid(C))) {
        this->m_info = &m_type->record;
        m_type->record.name = name;
        m_type->create = [] { return std::unique_ptr<Component>(new C()); };
        m_type->self = [](Component& c) -> void* { return static_cast<C*>(&c); };
    }
    template <class M>
    TypeBuilder& field(const char* name, M C::*member) {
        RecordBuilder<C>::field(name, member);
        if constexpr (detail::IsRef<M>::value)
            m_type->namers.push_back([member, name](Component& c) { (static_cast<C&>(c).*member).setFieldName(name); });
        return *this;
    }
    template <class E>
    TypeBuilder& enumField(const char* name, E C::*member, std::vector<std::string> names) {
        RecordBuilder<C>::enumField(name, member, std::move(names));
        return *this;
    }
    template <class R>
    TypeBuilder& record(const char* name, R C::*member, void (*describe)(RecordBuilder<R>&)) {
        RecordBuilder<C>::record(name, member, describe);
        return *this;
    }
    // A named operation: reachable by delayed calls, animation events and UI controls.
    TypeBuilder& op(const char* name, void (C::*fn)()) {
        m_type->operations[name] = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }
    // Names a Ref member that is not a scene field, for null-reference messages.
    template <class T>
    TypeBuilder& refName(const char* name, Ref<T> C::*member) {
        m_type->namers.push_back([member, name](Component& c) { (static_cast<C&>(c).*member).setFieldName(name); });
        return *this;
    }

private:
    static RecordInfo& dummy() {
        static RecordInfo d;
        return d;
    }
    TypeInfo* m_type;
};

// Declares a data-asset type: a record read from its own JSON file whose
// "type" names it.
template <class A>
RecordBuilder<A> assetType(Registry& r, const char* name) {
    RecordInfo& info = r.addAsset(name, typeid(A), [] { return std::shared_ptr<void>(std::make_shared<A>()); });
    return RecordBuilder<A>(info);
}

}  // namespace rb
