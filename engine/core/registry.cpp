/*
 * Stores component and asset descriptions and answers lookups by name or C++ type. Vectors of
 * unique_ptr own the entries, while the maps hold raw pointers to the same entries, so both lookup
 * routes reach one description. Registration fills these tables; lookups return null for unknown
 * keys.
 */
#include "engine/core/registry.h"

#include "engine/core/component.h"

namespace rb {

const FieldInfo* RecordInfo::findField(std::string_view n) const {
    // The returned pointer goes stale if the fields vector later reallocates.
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const std::function<void(Component&)>* TypeInfo::findOperation(std::string_view n) const {
    auto it = operations.find(std::string(n));
    return it == operations.end() ? nullptr : &it->second;
}

TypeInfo& Registry::add(std::string name, std::type_index type) {
    // A repeated name returns the existing entry and ignores the new type, so registering twice
    // adds to one description.
    if (auto it = m_byName.find(name); it != m_byName.end()) return *it->second;
    auto t = std::make_unique<TypeInfo>();
    t->name = name;
    t->type = type;
    TypeInfo* raw = t.get();
    // Growing the vector moves only the unique_ptr, so the address in raw and in both maps stays
    // valid.
    m_types.push_back(std::move(t));
    m_byName[name] = raw;
    m_byType[type] = raw;
    return *raw;
}

const TypeInfo* Registry::find(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    // An unknown name and a type without a create function both give nullptr.
    return t && t->create ? t->create() : nullptr;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : m_types) out.push_back(t.get());
    return out;
}

RecordInfo& Registry::addAsset(std::string name, std::type_index type, std::function<std::shared_ptr<void>()> create) {
    // As in add, the first registration wins: a repeated name keeps its old create function.
    if (auto it = m_assetsByName.find(name); it != m_assetsByName.end()) return it->second->record;
    auto a = std::make_unique<AssetType>();
    a->record.name = name;
    a->type = type;
    a->create = std::move(create);
    AssetType* raw = a.get();
    m_assets.push_back(std::move(a));
    m_assetsByName[name] = raw;
    m_assetsByType[type] = raw;
    return raw->record;
}

const Registry::AssetType* Registry::findAsset(std::string_view name) const {
    auto it = m_assetsByName.find(std::string(name));
    return it == m_assetsByName.end() ? nullptr : it->second;
}

const Registry::AssetType* Registry::findAsset(std::type_index type) const {
    auto it = m_assetsByType.find(type);
    return it == m_assetsByType.end() ? nullptr : it->second;
}

std::vector<const Registry::AssetType*> Registry::allAssets() const {
    std::vector<const AssetType*> out;
    for (auto& a : m_assets) out.push_back(a.get());
    return out;
}

}  // namespace rb
