#pragma once

// The model benchmarks are built once with each Extended; comparing them
// means nothing unless both draw the same pixels from the same presses. Each
// build hands in a function that draws its reference picture from the
// benchmarks' own inputs, and any benchmark can ask whether they all agree.
//
// Deliberately outside the model's namespace: one copy of this serves every
// build of the model in the program.

#include <cstdint>
#include <string>
#include <vector>

namespace curvillon_bench {

using Picture = std::vector<std::uint8_t>;

// `extended` names the build ("x87", "software"); call before main runs.
void AddPicture(const char* extended, Picture (*draw)());

// Empty when at least two builds are present and drew the same bytes;
// otherwise what is wrong. Drawn once, on the first call.
const std::string& PicturesDisagree();

} // namespace curvillon_bench
