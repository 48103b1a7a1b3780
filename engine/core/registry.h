#pragma once
// One description per component type: its name, how to create it, the fields
// a scene file may set and the operations that can be called by name. The
// scene loader, delayed calls, animation events, UI controls and the trace all
// read the same description, so a name is declared exactly once.
//
// Field descriptions are built in each module's registration file with
// TypeBuilder (engine/scene/type_builder.h), which knows how to read every
// field type from a scene file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rb {

class Component;
struct LoadContext;
using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::string typeName;  // as shown in docs and errors: "float", "ref Player", ...
    // Reads the value into the field of `self`; throws LoadError on a bad value.
    std::function<void(void* self, const Json& value, LoadContext& ctx)> load;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    // Run once the fields are read: empty when the record is usable, otherwise
    // what is wrong (a list shorter than its users need).
    std::function<std::string(const void* self)> check;
    const FieldInfo* findField(std::string_view n) const;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component&)> self;  // the derived object behind a Component
    RecordInfo record;                      // scene-set fields
    std::unordered_map<std::string, std::function<void(Component&)>> operations;
    std::vector<std::function<void(Component&)>> namers;  // names Ref fields for messages

    const FieldInfo* findField(std::string_view n) const { return record.findField(n); }
    const std::function<void(Component&)>* findOperation(std::string_view n) const;
};

class Registry {
public:
    TypeInfo& add(std::string name, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

    // Data assets (records loaded from their own files).
    RecordInfo& addAsset(std::string name, std::type_index type, std::function<std::shared_ptr<void>()> create);
    struct AssetType {
        RecordInfo record;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<void>()> create;
    };
    const AssetType* findAsset(std::string_view name) const;
    const AssetType* findAsset(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::vector<std::unique_ptr<AssetType>> m_assets;
    std::unordered_map<std::string, AssetType*> m_assetsByName;
    std::unordered_map<std::type_index, AssetType*> m_assetsByType;
};

}  // namespace rb
