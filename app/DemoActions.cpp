/*
 * Registers the click handler under a name and logs one line for each click.
 */
#include "app/DemoActions.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

void DemoActions::Describe(platform::TypeBuilder<DemoActions>& t) {
    t.Method("ButtonClicked", &DemoActions::ButtonClicked);
}

void DemoActions::ButtonClicked() {
    platform::Log::Write("演示按钮被点击");
}
