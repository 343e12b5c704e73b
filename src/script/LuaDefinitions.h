#pragma once
#include <iosfwd>

#include "script/ApiRecord.h"

namespace script {

// The editor definitions of what is bound in `record`: a Lua language-server meta file
// (---@meta, ---@class, ---@field, ---@param, ---@return, ---@enum) that script editors read
// for completion, hover and type checks. Folders in binding order, tables in binding order
// within each.
void WriteLuaDefinitions(const ApiRecord& record, std::ostream& out);

}  // namespace script
