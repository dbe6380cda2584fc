#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/world/DrawList.h"

namespace platform {

// A UI text label, drawn inside its UiRect with the game's CJK font.
class Text : public Component {
public:
    static void Describe(TypeBuilder<Text>& t);
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    std::string text;
    int fontSize = 36;
    Color color;
    TextAlignment alignment = TextAlignment::Left;
};

}  // namespace platform
