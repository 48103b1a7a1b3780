#pragma once
// A UI text. Every setText is traced as "text" with the object's path.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class Text : public Component {
public:
    enum class Alignment { Left, Center, Right };

    float fontSize = 48.f;  // canvas units
    Color color{1, 1, 1, 1};
    Alignment alignment = Alignment::Center;
    bool bold = false;

    void setText(std::string value);
    const std::string& text() const { return m_text; }

    static void registerType(Registry& r);

private:
    std::string m_text;
};

}  // namespace rb
