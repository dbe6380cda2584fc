#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/world/Sprite.h"

namespace platform {

// A sprite-frame clip authored in scene data.
struct AnimationClip {
    static void Describe(TypeBuilder<AnimationClip>& t);
    std::string trigger;  // SetTrigger with this name starts the clip
    std::vector<SpriteRef> frames;
    float frameRate = 12;
    bool loop = false;  // false: holds the last frame
};

// Named triggers start clips that change the sprite of the object's
// SpriteRenderer or Image.
class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& t);
    void SetTrigger(std::string name);
    // The clip playing or holding its last frame, or empty.
    const std::string& CurrentClip() const { return current; }
    // Until the next picture of the clip; infinity while it holds its last one.
    double SecondsUntilChange() const override;

    std::vector<AnimationClip> clips;

protected:
    void Update() override;

private:
    void Show(const SpriteRef& frame);
    std::string current;
    double elapsed = 0;
};

}  // namespace platform
