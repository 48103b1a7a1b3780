#pragma once
// One component class behind several stored types that differ only in data.
//
// The registry ties every stored name to a C++ type of its own: a component
// added in code finds its stored name (for messages, delayed calls and lookups
// by name) through its type. So each kind is the shared class under a type of
// its own that hands the kind's record to the shared constructor:
//
//     using Chair = KindOf<Furniture, furniture::chair>;
//
// Code that cares about one kind names that type; code that serves every kind
// names the shared class.
namespace rb {

template <class Shared, const auto& Kind>
class KindOf final : public Shared {
public:
    KindOf() : Shared(Kind) {}
};

// A member of the shared class as a member of one kind's type: the form a
// TypeBuilder of that type takes for its fields.
template <class Derived, class M, class Base>
constexpr M Derived::*memberOf(M Base::*member) {
    return member;
}

}  // namespace rb
