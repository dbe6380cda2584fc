#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform {

class Component;
class DataAsset;
class LoadContext;

// A constant argument of a callback-list entry or a method called by name.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };
const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const ArgValue& value);

struct FieldInfo {
    std::string name;
    bool sceneName = false;  // holds a scene name: loading checks the scene exists
    std::string group;       // the heading the field is listed under ("" for none)
    std::function<bool(void* object, const nlohmann::json& value, LoadContext& context)> read;
    // For a text field: the text of `object`'s field (checked after a load).
    std::function<const std::string*(void* object)> text;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const ArgValue& arg)> call;
};

// What the engine knows of a registered class: built once from its Describe.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void(void* object, LoadContext& context)>> checks;
    std::function<std::unique_ptr<Component>()> createComponent;  // concrete components
    std::function<std::shared_ptr<DataAsset>()> createData;       // concrete data assets
    // Turn a Component or DataAsset base pointer back into a pointer to this type.
    std::function<void*(Component*)> fromComponent;
    std::function<void*(DataAsset*)> fromData;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

}  // namespace platform
