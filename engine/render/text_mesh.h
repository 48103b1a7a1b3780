#pragma once
// A 3D text label that faces the camera (bullet counts over characters).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class TextMesh : public Component {
public:
    Color color{1, 1, 1, 1};
    float size = 1.f;  // character height in world units

    // Traced as "text" with the object's path and the value.
    void setText(std::string value);
    const std::string& text() const { return m_text; }

    static void registerType(Registry& r);

private:
    std::string m_text;
};

}  // namespace rb
