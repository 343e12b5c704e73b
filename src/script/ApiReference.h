#pragma once
#include <iosfwd>

#include "script/ApiRecord.h"

namespace script {

// The API reference of what is bound in `record`, in Markdown: one section per class and
// namespace, grouped by the folder that binds it, folders in binding order.
void WriteApiReference(const ApiRecord& record, std::ostream& out);

}  // namespace script
