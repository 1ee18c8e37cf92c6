#pragma once

#include <string>

namespace curvillon {

// Names each row of a parameterised table after its `name` field.
struct CaseName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& row) const
    {
        return row.param.name;
    }
};

} // namespace curvillon
