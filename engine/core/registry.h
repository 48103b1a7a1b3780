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

struct RecordInfo;

struct FieldInfo {
    std::string name;
    std::string typeName;  // as shown in docs and errors: "float", "ref Player", ...
    // Reads the value into the field of `self`; throws LoadError on a bad value.
    std::function<void(void* self, const Json& value, LoadContext& ctx)> load;
    // What --describe-types and the content check show of the field:
    std::vector<std::string> enumValues;       // an enumeration's value names, by number
    std::type_index refType = typeid(void);    // the component type a reference (or list of them) wants
    std::string refTypeName;                   // or the stored type it wants, when that type is an interface
    std::shared_ptr<const RecordInfo> record;  // the fields of a nested record (or of each element)
    // Adds to `out` every reference (or asset) in the field's value that is
    // unset, named "field", "field[2]" or "field.group.member".
    std::function<void(const void* self, std::vector<std::string>& out)> collectUnset;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    // Run once the fields are read: empty when the record is usable, otherwise
    // what is wrong (a list shorter than its users need).
    std::function<std::string(const void* self)> check;
    const FieldInfo* findField(std::string_view n) const;
};

// A check that needs the whole file read (references resolved): the loader
// runs it on every component of the type it built and refuses the file when
// `run` returns a problem, naming `field`.
struct LoadCheck {
    std::string field;
    std::function<std::string(const Component&)> run;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component&)> self;  // the derived object behind a Component
    RecordInfo record;                      // scene-set fields
    std::unordered_map<std::string, std::function<void(Component&)>> operations;
    std::vector<std::function<void(Component&)>> namers;  // names Ref fields for messages
    std::vector<LoadCheck> loadChecks;
    // Checks of a level as a whole that do not stop it loading (lists that
    // disagree): run by the content check, which reports what they return.
    std::vector<LoadCheck> audits;
    // Reference fields a level must set (every reference inside, for a record):
    // the content check reports those left unset.
    std::vector<std::string> needed;
    // Components of a lower rank run before those of a higher one, whatever
    // their place in the file (0 unless the registration gives one).
    int executionRank = 0;

    const FieldInfo* findField(std::string_view n) const { return record.findField(n); }
    const std::function<void(Component&)>* findOperation(std::string_view n) const;
};

class Registry {
public:
    TypeInfo& add(std::string name, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // Lets a lookup by an unregistered base class (an interface several stored
    // types share) find `type`: the first one named this way keeps it.
    void nameBase(std::type_index base, TypeInfo& type) { m_byType.try_emplace(base, &type); }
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
    std::vector<const AssetType*> allAssets() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::vector<std::unique_ptr<AssetType>> m_assets;
    std::unordered_map<std::string, AssetType*> m_assetsByName;
    std::unordered_map<std::type_index, AssetType*> m_assetsByType;
};

}  // namespace rb
