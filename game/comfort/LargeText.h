#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/data/TypeRegistry.h"

// How one part of a panel is laid out when the player reads large text: a
// path from the LargeText's object ("" is the object itself) and what changes
// there. A value left out keeps the part as authored.
struct LargeTextPart {
    static void Describe(platform::TypeBuilder<LargeTextPart>& t);
    std::string path;
    std::vector<float> position;  // [x, y], local
    std::vector<float> size;      // the UiRect's [w, h]
    std::vector<float> fitSize;   // the UiAnchor's fitSize
    int fontSize = 0;             // the Text's; 0 keeps it
};

// A layout of large text shared by many panels (data/*.json), such as the
// conversation panel that each scene with a talk carries.
class LargeTextLayout : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<LargeTextLayout>& t);
    std::vector<LargeTextPart> parts;
};

// Shows a panel's texts larger, and the panel grown to hold them, while the
// setting 文字大小 is 大; as authored while it is 标准. Applied when the
// panel is created and again at each change of the settings.
class LargeText : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<LargeText>& t);

    std::shared_ptr<const LargeTextLayout> layout;  // its parts first
    std::vector<LargeTextPart> parts;

    bool Large() const { return applied == Size::Large; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class Size { None, Standard, Large };
    struct Kept {
        platform::Ref<platform::SceneObject> object;
        const LargeTextPart* part;
        platform::Vector3 position;
        platform::Vector2 size;
        platform::Vector2 fitSize;
        int fontSize = 0;
    };
    void Apply();

    std::vector<Kept> kept;
    Size applied = Size::None;
    int version = -1;
};
