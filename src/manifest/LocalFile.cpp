/*
 * Reads and replaces whole files through POSIX descriptors. TryRead does the reading; Read turns
 * its failure into an exception and ReadText copies Read's bytes into a string. Both Replace
 * overloads end in the byte version, which makes the folders, fills the partial file, closes it
 * and only then renames it over the target.
 */
#include "manifest/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

std::string Cause(int error) { return std::strerror(error); }

// Closes the descriptor on every way out of a scope, thrown exceptions included. Copying is
// deleted because two owners would close the same number twice.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::vector<uint8_t>> LocalFile::TryRead(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    if (error != nullptr) *error = "cannot read " + path + ": " + why;
    return std::nullopt;
  };
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) return fail(Cause(errno));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fail(Cause(errno));
  // Opening a folder for reading succeeds, so the type has to be checked here.
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  // The size is taken once: bytes added to the file after fstat are not read.
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(Cause(errno));
    if (n == 0) break;  // the file shrank while read
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::vector<uint8_t> LocalFile::Read(const std::string& path) {
  std::string error;
  auto bytes = TryRead(path, &error);
  if (!bytes) throw std::runtime_error(error);
  return std::move(*bytes);
}

std::string LocalFile::ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = Read(path);
  return std::string(bytes.begin(), bytes.end());
}

void LocalFile::Replace(const std::string& path, std::span<const uint8_t> bytes) {
  const std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot write " + path + ": " + ec.message());
  }
  const std::string partial = path + kPartialSuffix;
  // The cause arrives as a value, read from errno before unlink can change it.
  auto fail = [&](int error) {
    ::unlink(partial.c_str());
    throw std::runtime_error("cannot write " + path + ": " + Cause(error));
  };
  {
    Fd file(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.fd < 0) fail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(errno);
      done += static_cast<size_t>(n);
    }
    // The descriptor leaves the guard before close, so that a failing close, which throws through
    // fail, is not followed by a second close in the destructor.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) fail(errno);
  }
  if (::rename(partial.c_str(), path.c_str()) != 0) fail(errno);
}

void LocalFile::Replace(const std::string& path, std::string_view text) {
  Replace(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
