#pragma once

#include <filesystem>

namespace curvillon::e2e {

// A new folder of the caller's own, removed with everything in it when this
// goes. Path() is empty if none could be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace curvillon::e2e
