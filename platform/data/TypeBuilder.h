#pragma once

// The reflection builder each type's Describe fills in, and the readers that
// turn scene-file JSON into field values. Include this only where a Describe
// is defined or a registration list lives.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/data/CallbackList.h"
#include "platform/data/EnumTraits.h"
#include "platform/data/TypeRegistry.h"
#include "platform/media/Assets.h"
#include "platform/world/DrawList.h"

namespace platform {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
// A container the object shares with others (a manager's list that its save
// record holds too): scene data fills a fresh one.
template <class T>
struct IsSharedMutable : std::false_type {};
template <class T>
requires(!std::is_const_v<T>) struct IsSharedMutable<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedConst : std::false_type {};
template <class T>
struct IsSharedConst<std::shared_ptr<const T>> : std::true_type {
    using Target = T;
};
template <class T>
concept Described = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

template <class V>
std::string ShortTypeName(const Engine& engine);
}  // namespace detail

bool ReadCallbackList(CallbackList& list, const nlohmann::json& value, LoadContext& context);

// Reads one value of type V from JSON, failing in `context` with what was expected.
template <class V>
bool ReadValue(V& out, const nlohmann::json& j, LoadContext& ctx) {
    using nlohmann::json;
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) return ctx.Fail("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) return ctx.Fail("expected a whole number");
        out = static_cast<V>(j.get<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) return ctx.Fail("expected a number");
        out = static_cast<V>(j.get<double>());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) return ctx.Fail("expected a string");
        out = j.get<std::string>();
        // An empty name is refused after the load, with a missing one.
        if (ctx.expectSceneName && !out.empty() && !ctx.GetEngine().SceneExists(out))
            return ctx.Fail("unknown scene \"" + out + "\"");
    } else if constexpr (NamedEnum<V>) {
        if (!j.is_string()) return ctx.Fail("expected a name");
        auto value = EnumFromName<V>(j.get<std::string>());
        if (!value) return ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
        out = *value;
    } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3>) {
        constexpr std::size_t most = std::is_same_v<V, Vector2> ? 2 : 3;
        if (!j.is_array() || j.size() < 2 || j.size() > most)
            return ctx.Fail(most == 2 ? "expected [x, y]" : "expected [x, y] or [x, y, z]");
        float values[3] = {0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Fail("expected numbers");
            values[i] = j[i].get<float>();
        }
        if constexpr (most == 2)
            out = Vector2{values[0], values[1]};
        else
            out = Vector3{values[0], values[1], values[2]};
    } else if constexpr (std::is_same_v<V, Color>) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4)
            return ctx.Fail("expected [r, g, b] or [r, g, b, a] from 0 to 1");
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Fail("expected numbers");
            c[i] = j[i].get<float>();
        }
        out = Color{c[0], c[1], c[2], c[3]};
    } else if constexpr (std::is_same_v<V, CallbackList>) {
        return ReadCallbackList(out, j, ctx);
    } else if constexpr (detail::IsVector<V>::value) {
        if (!j.is_array()) return ctx.Fail("expected a list");
        out.clear();
        out.resize(j.size());
        const std::string field = ctx.fieldName;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.fieldName = field + "[" + std::to_string(i) + "]";
            if (!ReadValue(out[i], j[i], ctx)) return false;
        }
        ctx.fieldName = field;
    } else if constexpr (detail::IsRef<V>::value) {
        using Target = typename detail::IsRef<V>::Target;
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return ctx.Fail("expected an object path");
        if (!ctx.TargetScene()) return ctx.Fail("object references are only allowed in scenes");
        std::string path = j.get<std::string>();
        V* slot = &out;
        ctx.Defer([slot, path](LoadContext& c) {
            SceneObject* object = c.ResolveObject(path);
            if (!object) return c.Fail("no object \"" + path + "\"");
            if constexpr (std::is_same_v<Target, SceneObject>) {
                *slot = object;
            } else {
                Target* component = object->GetComponent<Target>();
                if (!component)
                    return c.Fail("no " + detail::ShortTypeName<Target>(c.GetEngine()) + " on \"" +
                                  path + "\"");
                *slot = component;
            }
            return true;
        });
    } else if constexpr (detail::IsSharedMutable<V>::value) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        auto value = std::make_shared<typename detail::IsSharedMutable<V>::Target>();
        if (!ReadValue(*value, j, ctx)) return false;
        out = std::move(value);
    } else if constexpr (detail::IsSharedConst<V>::value) {
        using Target = typename detail::IsSharedConst<V>::Target;
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return ctx.Fail("expected an asset path");
        std::string path = j.get<std::string>();
        auto& assets = ctx.GetEngine().GetAssets();
        if constexpr (std::is_same_v<Target, Sprite>) {
            out = assets.LoadSprite(path);
        } else if constexpr (std::is_same_v<Target, TextAsset>) {
            out = assets.LoadText(path);
            if (!out) return ctx.Fail("missing text asset \"" + path + "\"");
        } else if constexpr (std::is_same_v<Target, AudioClip>) {
            out = assets.LoadClip(path);
            if (!out) return ctx.Fail("no sound under \"" + path + "\"");
        } else {
            static_assert(std::is_base_of_v<DataAsset, Target>, "unsupported asset type");
            std::string error;
            out = assets.template LoadData<Target>(path, error);
            if (!out) return ctx.Fail(error);
        }
    } else if constexpr (detail::Described<V>) {
        const TypeInfo* info = ctx.GetEngine().Types().template Find<V>();
        if (!info) return ctx.Fail("type not registered");
        if (!j.is_object()) return ctx.Fail("expected an object");
        return TypeRegistry::ReadObject(*info, &out, j, ctx, {});
    } else {
        static_assert(sizeof(V) == 0, "no reader for this field type");
    }
    return true;
}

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
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info(&info), registry(&registry) {}

    class FieldHandle {
    public:
        explicit FieldHandle(TypeInfo& info, std::size_t index) : info(&info), index(index) {}
        // The field holds a scene name; loading checks that the scene exists,
        // also when the file gave null or left the field out.
        FieldHandle& SceneName() {
            FieldInfo& field = info->fields[index];
            field.sceneName = true;
            if (auto text = field.text)
                info->checks.push_back([text, name = field.name](void* object, LoadContext& ctx) {
                    const std::string& value = *text(object);
                    if (ctx.GetEngine().SceneExists(value)) return;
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
        if (!base) return;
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
    if (auto it = byType.find(std::type_index(typeid(T))); it != byType.end()) return *it->second;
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

namespace detail {
template <class V>
std::string ShortTypeName(const Engine& engine) {
    const TypeInfo* info = const_cast<Engine&>(engine).Types().template Find<V>();
    return info ? info->name : std::string("component");
}
}  // namespace detail

}  // namespace platform
