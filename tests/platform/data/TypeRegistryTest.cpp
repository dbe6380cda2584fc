/*
 * Checks the rules for registering component types and the lookups that follow. Parent and Child
 * list their fields in Describe, and Child also takes over Parent's, which makes the order of
 * registration matter. The death tests break a rule and match the message; the last test registers
 * in order and reads the entries back.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

using namespace platform;

namespace {

// Mistakes in a registration list are the programmer's: they stop the program
// with a message at start-up instead of showing up later as a wrong scene error.

class Parent : public Component {
public:
    static void Describe(TypeBuilder<Parent>& t) { t.Field("size", &Parent::size); }
    int size = 0;
};

class Child : public Parent {
public:
    static void Describe(TypeBuilder<Child>& t) {
        t.Base<Parent>();
        t.Field("colour", &Child::colour);
    }
    int colour = 0;
};

// Exists to claim a name that another type already holds.
class Other : public Component {};

TEST(TypeRegistryDeathTest, ABaseRegisteredAfterItsDerivedTypeStops) {
    TypeRegistry types;
    EXPECT_DEATH(types.Register<Child>("Child"),
                 "\"Child\" takes the fields of a base class that is not registered yet");
}

TEST(TypeRegistryDeathTest, ATypeRegisteredTwiceOrTwoTypesUnderOneNameStop) {
    TypeRegistry types;
    types.Register<Parent>("Parent");
    // EXPECT_DEATH runs its statement in a separate process, so types here still holds just the
    // one Parent entry for the next checks.
    EXPECT_DEATH(types.Register<Parent>("Parent"),
                 "a type is registered twice, as \"Parent\" and as \"Parent\"");
    EXPECT_DEATH(types.Register<Parent>("Elder"),
                 "a type is registered twice, as \"Parent\" and as \"Elder\"");
    EXPECT_DEATH(types.Register<Other>("Parent"), "two types are registered as \"Parent\"");
}

TEST(TypeRegistry, InTheRightOrderTheDerivedTypeHasItsBasesFields) {
    TypeRegistry types;
    REGISTER_TYPE(types, Parent);  // under the class's own name
    const TypeInfo& child = types.Register<Child>("Child");
    EXPECT_NE(child.FindField("size"), nullptr);
    EXPECT_NE(child.FindField("colour"), nullptr);
    const TypeInfo* parent = types.Find("Parent");
    ASSERT_NE(parent, nullptr);
    // Lookup by name and by C++ type lead to the same entry.
    EXPECT_EQ(parent, types.Find<Parent>());
    EXPECT_TRUE(child.IsA(*parent));
}

}  // namespace
