#pragma once

// The reflection builder each type's Describe fills in, and the readers that
// turn scene-file JSON into field values. Include this only where a Describe
// is defined or a registration list lives.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Check.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/data/EnumTraits.h"
#include "platform/data/TypeRegistry.h"

// Registers `Type` under its own name, so the name a scene file gives is
// spelled once, as the class: REGISTER_TYPE(types, CodeLock).
#define REGISTER_TYPE(registry, Type) (registry).Register<Type>(#Type)

namespace platform {

class CallbackList;
class Component;
class SceneObject;
struct AudioClip;
struct Sprite;
struct TextAsset;

namespace detail {
template <class T>
concept Described = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

// The non-template halves of the readers, in TypeBuilder.cpp: only they look
// inside the JSON, so this header needs no more than its forward declarations.
bool ReadBool(bool& out, const nlohmann::json& j, LoadContext& ctx);
bool ReadInteger(std::int64_t& out, const nlohmann::json& j, LoadContext& ctx);
bool ReadNumber(double& out, const nlohmann::json& j, LoadContext& ctx);
// Null reads as the empty string; a scene-name field checks the scene exists.
bool ReadString(std::string& out, const nlohmann::json& j, LoadContext& ctx);
bool ReadEnumName(std::string& out, const nlohmann::json& j, LoadContext& ctx);
bool ReadVector(Vector3& out, std::size_t most, const nlohmann::json& j, LoadContext& ctx);
bool ReadColor(Color& out, const nlohmann::json& j, LoadContext& ctx);
// A JSON number as a float; false when it lies outside float's range.
bool JsonToFloat(const nlohmann::json& j, float& out);
bool IsNull(const nlohmann::json& j);
// A list: `resize` once with its length, then `item` for each element under "field[i]".
bool ReadList(const nlohmann::json& j, LoadContext& ctx,
              const std::function<void(std::size_t)>& resize,
              const std::function<bool(std::size_t, const nlohmann::json&)>& item);
bool ReadAssetPath(std::optional<std::string>& path, const nlohmann::json& j, LoadContext& ctx);
// A nested struct of a registered type.
bool ReadNested(const TypeInfo* type, void* out, const nlohmann::json& j, LoadContext& ctx);
// A reference by object path, resolved once the scene is built: `set` gets the
// object itself (`fromComponent` null) or its first component that
// `fromComponent` accepts, or null for a null path. `target` names the type in messages.
bool ReadReference(const nlohmann::json& j, LoadContext& ctx, std::type_index target,
                   void* (*fromComponent)(Component*), std::function<void(void*)> set);
// A data asset of type `expected` or one derived from it; nothing and `error` on failure
// (beside Assets, in media/Assets.cpp).
std::shared_ptr<const DataAsset> ReadDataAsset(const std::string& path, const TypeInfo& expected,
                                               LoadContext& ctx, std::string& error);
}  // namespace detail

// Reads one value of a field's type from scene-file JSON, failing in `ctx`
// with what was expected: one specialisation for each kind of field.
template <class V>
struct FieldReader {
    static_assert(sizeof(V) == 0, "no reader for this field type");
};

template <class V>
bool ReadValue(V& out, const nlohmann::json& j, LoadContext& ctx) {
    return FieldReader<V>::Read(out, j, ctx);
}

template <>
struct FieldReader<bool> {
    static bool Read(bool& out, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadBool(out, j, ctx);
    }
};

template <std::integral V>
struct FieldReader<V> {
    static bool Read(V& out, const nlohmann::json& j, LoadContext& ctx) {
        std::int64_t value = 0;
        if (!detail::ReadInteger(value, j, ctx)) return false;
        if (!std::in_range<V>(value)) return ctx.Fail("number out of range");
        out = static_cast<V>(value);
        return true;
    }
};

template <std::floating_point V>
struct FieldReader<V> {
    static bool Read(V& out, const nlohmann::json& j, LoadContext& ctx) {
        double value = 0;
        if (!detail::ReadNumber(value, j, ctx)) return false;
        // Beyond float's range the cast would be undefined.
        if (std::is_same_v<V, float> && !(std::fabs(value) <= std::numeric_limits<float>::max()))
            return ctx.Fail("number out of range");
        out = static_cast<V>(value);
        return true;
    }
};

template <>
struct FieldReader<std::string> {
    static bool Read(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadString(out, j, ctx);
    }
};

template <NamedEnum V>
struct FieldReader<V> {
    static bool Read(V& out, const nlohmann::json& j, LoadContext& ctx) {
        std::string name;
        if (!detail::ReadEnumName(name, j, ctx)) return false;
        auto value = EnumFromName<V>(name);
        if (!value) return ctx.Fail("unknown value \"" + name + "\"");
        out = *value;
        return true;
    }
};

template <>
struct FieldReader<Vector2> {
    static bool Read(Vector2& out, const nlohmann::json& j, LoadContext& ctx) {
        Vector3 value;
        if (!detail::ReadVector(value, 2, j, ctx)) return false;
        out = Vector2{value.x, value.y};
        return true;
    }
};

template <>
struct FieldReader<Vector3> {
    static bool Read(Vector3& out, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadVector(out, 3, j, ctx);
    }
};

template <>
struct FieldReader<Color> {
    static bool Read(Color& out, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadColor(out, j, ctx);
    }
};

// In CallbackList.cpp.
template <>
struct FieldReader<CallbackList> {
    static bool Read(CallbackList& out, const nlohmann::json& j, LoadContext& ctx);
};

template <class V>
struct FieldReader<std::vector<V>> {
    static bool Read(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadList(
            j, ctx,
            [&out](std::size_t size) {
                out.clear();
                out.resize(size);
            },
            [&out, &ctx](std::size_t i, const nlohmann::json& item) {
                return ReadValue(out[i], item, ctx);
            });
    }
};

// A scene object, or a component of one, by its path in the scene.
template <class T>
struct FieldReader<Ref<T>> {
    static bool Read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        void* (*fromComponent)(Component*) = nullptr;
        if constexpr (!std::is_same_v<T, SceneObject>)
            fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        return detail::ReadReference(j, ctx, typeid(T), fromComponent, [slot = &out](void* target) {
            *slot = static_cast<T*>(target);
        });
    }
};

// A container the object shares with others (a manager's list that its save
// record holds too): scene data fills a fresh one.
template <class T>
requires(!std::is_const_v<T>) struct FieldReader<std::shared_ptr<T>> {
    static bool Read(std::shared_ptr<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (detail::IsNull(j)) {
            out = nullptr;
            return true;
        }
        auto value = std::make_shared<T>();
        if (!ReadValue(*value, j, ctx)) return false;
        out = std::move(value);
        return true;
    }
};

// A data asset by its path: of the field's type or one derived from it.
template <class T>
struct FieldReader<std::shared_ptr<const T>> {
    static bool Read(std::shared_ptr<const T>& out, const nlohmann::json& j, LoadContext& ctx) {
        static_assert(std::is_base_of_v<DataAsset, T>, "unsupported asset type");
        std::optional<std::string> path;
        if (!detail::ReadAssetPath(path, j, ctx)) return false;
        if (!path) {
            out = nullptr;
            return true;
        }
        std::string error;
        const TypeInfo* expected = ctx.Types().template Find<T>();
        if (!expected) return ctx.Fail(*path + ": data type is not registered");
        auto any = detail::ReadDataAsset(*path, *expected, ctx, error);
        out = std::dynamic_pointer_cast<const T>(any);
        if (any && !out) error = *path + ": not a " + expected->name;
        if (!out) return ctx.Fail(error);
        return true;
    }
};

// The media assets by path, beside Assets (media/Assets.cpp): a missing
// picture reads as a placeholder, a missing text or sound fails.
template <>
struct FieldReader<std::shared_ptr<const Sprite>> {
    static bool Read(std::shared_ptr<const Sprite>& out, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldReader<std::shared_ptr<const TextAsset>> {
    static bool Read(std::shared_ptr<const TextAsset>& out, const nlohmann::json& j,
                     LoadContext& ctx);
};
template <>
struct FieldReader<std::shared_ptr<const AudioClip>> {
    static bool Read(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j,
                     LoadContext& ctx);
};

template <detail::Described V>
struct FieldReader<V> {
    static bool Read(V& out, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadNested(ctx.Types().template Find<V>(), &out, j, ctx);
    }
};

template <class A>
constexpr ArgKind ArgKindFor() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || NamedEnum<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else
        static_assert(sizeof(A) == 0, "methods called by name take bool, int, float or string");
}

template <class A>
decltype(auto) ArgAs(const ArgValue& value) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return std::get<bool>(value);
    else if constexpr (std::is_integral_v<D> || NamedEnum<D>)
        return static_cast<D>(std::get<int>(value));
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(std::get<float>(value));
    else
        return std::get<std::string>(value);
}

// Filled in by each type's static Describe: its fields by name and the
// methods that callback lists and delayed invocation may call by name.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& type, TypeRegistry& types) : info(&type), registry(&types) {}

    class FieldHandle {
    public:
        explicit FieldHandle(TypeInfo& type, std::size_t field) : info(&type), index(field) {}
        // The scene-name marker (the game's SceneNameAttribute): the field holds a
        // scene name, and loading refuses a file whose field names no scene (also
        // when the file gave null or left the field out), so a typo is found when
        // the scene loads, not when the player taps the exit.
        FieldHandle& SceneName() {
            FieldInfo& field = info->fields[index];
            field.sceneName = true;
            if (auto text = field.text)
                info->checks.push_back([text, name = field.name](void* object, LoadContext& ctx) {
                    const std::string& value = *text(object);
                    if (ctx.SceneExists(value)) return;
                    ctx.fieldName = name;
                    ctx.Fail(value.empty() ? std::string("names no scene")
                                           : "unknown scene \"" + value + "\"");
                });
            return *this;
        }

    private:
        TypeInfo* info;
        std::size_t index;
    };

    template <class C, class V>
    requires std::is_base_of_v<C, T> FieldHandle Field(std::string name, V C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.group = group;
        field.read = [member](void* object, const nlohmann::json& value, LoadContext& ctx) {
            T* self = static_cast<T*>(object);
            return ReadValue(static_cast<C*>(self)->*member, value, ctx);
        };
        if constexpr (std::is_same_v<V, std::string>)
            field.text = [member](void* object) -> const std::string* {
                return &(static_cast<C*>(static_cast<T*>(object))->*member);
            };
        info->fields.push_back(std::move(field));
        return FieldHandle(*info, info->fields.size() - 1);
    }

    template <class C>
    requires std::is_base_of_v<C, T>
    void Method(std::string name, void (C::*method)()) {
        info->methods.push_back(
            {std::move(name), ArgKind::None, [method](void* object, const ArgValue&) {
                 (static_cast<C*>(static_cast<T*>(object))->*method)();
             }});
    }

    template <class C, class A>
    requires std::is_base_of_v<C, T>
    void Method(std::string name, void (C::*method)(A)) {
        info->methods.push_back(
            {std::move(name), ArgKindFor<A>(), [method](void* object, const ArgValue& arg) {
                 (static_cast<C*>(static_cast<T*>(object))->*method)(ArgAs<A>(arg));
             }});
    }

    // Takes over the fields and methods of a registered base class.
    template <class B>
    requires std::is_base_of_v<B, T>
    void Base() {
        const TypeInfo* base = registry->Find<B>();
        // Without it the inherited fields would be missing and scenes would fail on
        // "unknown field" far from the cause.
        if (!base)
            ProgrammerError("\"" + info->name +
                            "\" takes the fields of a base class that is not registered yet: "
                            "register the base first");
        info->base = base;
        for (const auto& f : base->fields) {
            FieldInfo copy = f;
            auto read = f.read;
            copy.read = [read](void* object, const nlohmann::json& value, LoadContext& ctx) {
                return read(static_cast<B*>(static_cast<T*>(object)), value, ctx);
            };
            if (auto text = f.text)
                copy.text = [text](void* object) {
                    return text(static_cast<B*>(static_cast<T*>(object)));
                };
            info->fields.push_back(std::move(copy));
        }
        for (const auto& m : base->methods) {
            MethodInfo copy = m;
            auto call = m.call;
            copy.call = [call](void* object, const ArgValue& arg) {
                call(static_cast<B*>(static_cast<T*>(object)), arg);
            };
            info->methods.push_back(std::move(copy));
        }
        for (const auto& check : base->checks)
            info->checks.push_back([check](void* object, LoadContext& ctx) {
                check(static_cast<B*>(static_cast<T*>(object)), ctx);
            });
    }

    // Lists the fields described after this call under `heading`, so a scene
    // author sees which fields belong together.
    void Group(std::string heading) { group = std::move(heading); }

    // Runs after the scene's references are resolved: may Warn or Fail.
    void Check(std::function<void(const T&, LoadContext&)> check) {
        info->checks.push_back([check](void* object, LoadContext& ctx) {
            check(*static_cast<const T*>(object), ctx);
        });
    }

private:
    TypeInfo* info;
    TypeRegistry* registry;
    std::string group;
};

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
    if (auto it = byType.find(std::type_index(typeid(T))); it != byType.end())
        ProgrammerError("a type is registered twice, as \"" + it->second->name + "\" and as \"" +
                        name + "\"");
    if (byName.contains(name)) ProgrammerError("two types are registered as \"" + name + "\"");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createComponent = []() -> std::unique_ptr<Component> {
                return std::make_unique<T>();
            };
        info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createData = []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
        info->fromData = [](DataAsset* d) -> void* { return dynamic_cast<T*>(d); };
    }
    TypeInfo& ref = *info;
    byType[ref.type] = &ref;
    byName[name] = std::move(info);
    if constexpr (detail::Described<T>) {
        TypeBuilder<T> builder(ref, *this);
        T::Describe(builder);
    }
    return ref;
}

}  // namespace platform
