#pragma once
namespace rb {
class Registry;
void registerWeapons(Registry& r);
}  // namespace rb
