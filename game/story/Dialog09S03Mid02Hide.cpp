/*
 * Configures a talk by its destination alone, leaving the other settings at the profile's
 * defaults.
 */
#include "game/story/Dialog09S03Mid02Hide.h"

#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog09S03Mid02Hide::rules{.target = "Lab_SuitHideMemory"};

void Dialog09S03Mid02Hide::Describe(platform::TypeBuilder<Dialog09S03Mid02Hide>& t) {
    DescribeFields(t, rules);
}
