#include "game/comfort/TalkDimmer.h"

#include "game/comfort/DialogueLog.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

constexpr float LabelDim = 0.5f;

void DimLabels(platform::SceneObject& button, bool dim) {
    const float scale = dim ? LabelDim : 1 / LabelDim;
    for (std::size_t i = 0; i < button.ChildCount(); ++i)
        if (auto* label = button.Child(i)->GetComponent<platform::Text>()) {
            label->color.r *= scale;
            label->color.g *= scale;
            label->color.b *= scale;
        }
}

void ApplyBelow(platform::SceneObject& object, bool dim, const platform::SceneObject* spare) {
    if (&object == spare) return;
    if (auto* button = object.GetComponent<platform::Button>();
        button && button->interactable == dim) {
        button->interactable = !dim;
        DimLabels(object, dim);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ApplyBelow(*object.Child(i), dim, spare);
}

}  // namespace

void TalkDimmer::Describe(platform::TypeBuilder<TalkDimmer>& t) {
    t.Field("target", &TalkDimmer::target);
    t.Field("spare", &TalkDimmer::spare);
}

void TalkDimmer::Update() {
    Apply(dialoguelog::Running());
}

void TalkDimmer::OnDisable() {
    Apply(false);
}

void TalkDimmer::Apply(bool dim) {
    if (dim == dimmed || !target) return;
    dimmed = dim;
    ApplyBelow(*target, dim, spare.Get());
}
