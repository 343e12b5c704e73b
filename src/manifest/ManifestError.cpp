/*
 * Formats the message once and keeps its parts, so a handler need not parse what().
 */
#include "manifest/ManifestError.h"

#include <fmt/format.h>

ManifestError::ManifestError(std::string_view file, size_t line, std::string_view field, std::string_view problem)
    : std::runtime_error(fmt::format("{}: line {}: {}: {}", file, line, field, problem)),
      file_(file),
      line_(line),
      field_(field) {}
