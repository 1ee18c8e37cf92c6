/*
 * Makes a uniquely named folder under TMPDIR, or /tmp if that is unset or empty, and deletes it on
 * destruction.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace curvillon::e2e {

ScratchFolder::ScratchFolder()
{
    const char* base = std::getenv("TMPDIR"); // NOLINT(concurrency-mt-unsafe): nothing sets it meanwhile
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/curvillon-e2e.XXXXXX";
    // mkdtemp writes the real name over the X's in place, so pattern is kept only on success.
    if (::mkdtemp(pattern.data()) != nullptr)
        path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

} // namespace curvillon::e2e
