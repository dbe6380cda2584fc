#include "game/comfort/PortraitNotice.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void PortraitNotice::Describe(platform::TypeBuilder<PortraitNotice>& t) {
    t.Field("notice", &PortraitNotice::notice);
}

void PortraitNotice::Awake() {
    Apply();
}

void PortraitNotice::Update() {
    Apply();
}

void PortraitNotice::Apply() {
    if (!notice) return;
    const bool portrait = GetEngine().GetInput().IsPortrait();
    if (notice->ActiveSelf() != portrait) notice->SetActive(portrait);
}
