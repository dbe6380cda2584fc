#pragma once

#include <string>
#include <string_view>

#include "platform/data/TypeRegistry.h"

// The names shown beside the portrait, one per speaker letter; a data asset
// (data/DialogueSpeakers.json) shared by every dialogue panel.
class DialogueSpeakers : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<DialogueSpeakers>& t);

    // The name for marker letter `letter` ("A".."D"), or "" when there is none.
    const std::string& NameOf(char letter) const;

    std::string A, B, C, D;
};
