#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/world/DrawList.h"

namespace platform {

// A UI text label, drawn inside its UiRect in the language shown (UiSystem::Texts).
class Text : public Component {
public:
    static void Describe(TypeBuilder<Text>& t);
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    std::string text;
    int fontSize = 36;
    Color color;
    TextAlignment alignment = TextAlignment::Left;
    // Where one Chinese text needs two translations: the table's "context|text".
    std::string context;
    // How small a Latin text may be made to fit its box, in reference pixels
    // (0: three quarters of fontSize); the Chinese text keeps its size.
    int smallestSize = 0;
};

}  // namespace platform
