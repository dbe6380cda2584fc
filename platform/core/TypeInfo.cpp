/*
 * Looks up the fields, methods and base classes recorded for a type, and identifies and names
 * argument kinds.
 */
#include "platform/core/TypeInfo.h"

namespace platform {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

ArgKind KindOf(const ArgValue& value) {
    // Relies on ArgKind listing its values in the order of ArgValue's alternatives: an int is
    // alternative 2 and ArgKind::Int is 2. Change both together.
    return static_cast<ArgKind>(value.index());
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // Later entries are the class's own: they win over inherited ones of the same name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == method) return &*it;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, not by name, and a type counts as its own kind.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

}  // namespace platform
