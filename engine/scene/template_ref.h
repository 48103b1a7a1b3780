#pragma once
// Templates, as the components that spawn them hold them. The content folder
// (engine/scene/content.h) reads them.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rb {

using Json = nlohmann::json;

// A reusable object tree read from a template file; spawned many times.
struct Template {
    std::string path;
    std::shared_ptr<const Json> root;  // the object description
};

struct TemplateRef {
    std::shared_ptr<const Template> tmpl;
    explicit operator bool() const { return tmpl != nullptr; }
    const Template& operator*() const;
};

}  // namespace rb
