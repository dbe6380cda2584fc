#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/TypeRegistry.h"

namespace platform {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace platform

// The Chinese names of a room's world objects, by object name, for the
// labels a long press or a hover shows (data/ObjectLabels.json). Items are
// named by the catalogue and need no entry.
struct ObjectLabel {
    static void Describe(platform::TypeBuilder<ObjectLabel>& t);
    std::string object;
    std::string name;
};

struct RoomLabels {
    static void Describe(platform::TypeBuilder<RoomLabels>& t);
    std::string scene;
    std::vector<ObjectLabel> labels;
};

class ObjectLabels : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<ObjectLabels>& t);

    // The name written for `object` in `scene`, or empty.
    std::string_view NameOf(std::string_view scene, std::string_view object) const;
    // The object's label: an item's catalogue name, else the room's entry.
    std::string LabelFor(const platform::SceneObject& object) const;

    std::vector<RoomLabels> rooms;
};
