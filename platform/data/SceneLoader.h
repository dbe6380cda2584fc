#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace platform {

class EngineCore;

// Builds a scene from its JSON file (comments allowed). The shape:
//   { "objects": [ { "name": "Door", "tag": "Teleport", "active": true,
//       "position": [x, y] or [x, y, z], "components": [ { "type": "T", field: value, … } ],
//       "children": [ … ] } ] }
// A bad file gives nothing and one message naming the file, the object path and
// the field. No lifecycle hook has run on what was built.
class SceneLoader {
public:
    static std::unique_ptr<Scene> Load(EngineCore& engine, std::string_view name,
                                       std::string_view text, const std::string& file,
                                       std::string& error);

private:
    struct Builder;
};

}  // namespace platform
