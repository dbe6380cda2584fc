#pragma once

#include <memory>
#include <string>

namespace platform {

// A plain text file under assets/ (dialogue), read whole.
struct TextAsset {
    std::string path;
    std::string text;
};

using TextAssetRef = std::shared_ptr<const TextAsset>;

}  // namespace platform
