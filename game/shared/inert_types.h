#pragma once
// Stored types without behaviour: names that scene and asset files may use,
// with the fields they may set, that nothing in the game reads. Each still
// needs a C++ type of its own, because the registry ties a stored name to one
// (inert_types.cpp declares them all); registerInertType is the one way they
// are registered, so that a name of this kind never grows a file of its own.
#include <type_traits>

#include "engine/scene/type_builder.h"

namespace rb {

template <class T, class M>
struct InertField {
    const char* name;
    M T::*member;
};

template <class T, class M>
InertField<T, M> inertField(const char* name, M T::*member) {
    return {name, member};
}

// A component type (T derives from Component) or a data asset type.
template <class T, class... M>
void registerInertType(Registry& r, const char* name, InertField<T, M>... fields) {
    if constexpr (std::is_base_of_v<Component, T>) {
        TypeBuilder<T> type(r, name);
        (type.field(fields.name, fields.member), ...);
    } else {
        RecordBuilder<T> asset = assetType<T>(r, name);
        (asset.field(fields.name, fields.member), ...);
    }
}

// Registers every inert type of the game.
void registerInertTypes(Registry& r);

}  // namespace rb
