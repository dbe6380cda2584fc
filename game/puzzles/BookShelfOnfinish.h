#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The finishing reaction of the book shelf: its books stop taking taps and the
// real book is shown.
class BookShelfOnfinish : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<BookShelfOnfinish>& t);

    // Disables the colliders of the shelf's first five children (those it has)
    // and shows `realbook`.
    void onbookfinish();

    platform::Ref<platform::SceneObject> realbook;

protected:
    void Awake() override;
};
