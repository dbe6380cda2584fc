#pragma once

// Each fuzz target defines this one function: libFuzzer calls it with its
// inputs, and the corpus runner (CorpusMain.cpp) with the committed corpus.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
