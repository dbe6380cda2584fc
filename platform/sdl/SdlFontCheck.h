#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The characters of `characters` that the font (the bytes of an OTF/TTF file)
// has no glyph for, in the order given. Nothing when the font cannot be opened.
std::optional<std::vector<char32_t>> MissingGlyphs(const std::string& fontBytes,
                                                   const std::vector<char32_t>& characters,
                                                   std::string& error);

}  // namespace platform
