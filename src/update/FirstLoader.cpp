/*
 * Control runs from the asynchronous package read to a coroutine on the main thread, which starts
 * a worker and polls an atomic flag once the worker has the bytes. Success and failure both raise
 * that flag, and the coroutine then picks the handler or the exit. Startload must get its handler
 * before the read begins.
 */
#include "update/FirstLoader.h"

#include <istream>
#include <streambuf>

#include "engine/Engine.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"

namespace {

// The request's bytes as a stream, without a copy.
class BytesBuffer : public std::streambuf {
 public:
  explicit BytesBuffer(const std::vector<uint8_t>& bytes) {
    // setg takes non-const pointers, though the bytes are only read; the vector must outlive this
    // buffer.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(begin, begin, begin + bytes.size());
  }
};

}  // namespace

FirstLoader& FirstLoader::Instance() {
  static engine::ObjectRef<FirstLoader> instance;
  // A loader already marked for destruction counts as gone, so a later call gets a fresh one.
  if (FirstLoader* loader = instance.get(); loader != nullptr && !loader->sceneObject().destroyPending()) return *loader;
  engine::SceneObject& object = engine::Engine::Current().scene().CreateObject("FirstLoader");
  FirstLoader& loader = object.AddComponent<FirstLoader>();
  instance = engine::ObjectRef<FirstLoader>(loader);
  return loader;
}

FirstLoader::~FirstLoader() {
  // Destroying a joinable std::thread would terminate the program.
  if (worker_.joinable()) worker_.join();
}

void FirstLoader::Startload(std::function<void()> handler) {
  inited_handler = std::move(handler);
  IOManager::Instance().ReadFileFromStreamingAssetsPath("init.7z",
                                                        [this](const engine::WebRequest& r) { GetZipFileFinish(r); });
}

void FirstLoader::GetZipFileFinish(const engine::WebRequest& request) {
  loaded_file = request;
  StartTask(Unpack());
}

engine::Task FirstLoader::Unpack() {
  engine::Engine& e = engine::Engine::Current();
  const std::string target = e.paths().persistentDataPath();
  const uint64_t limit = IOManager::Instance().downloadSettings().max_container_bytes;
  if (!loaded_file.error().empty()) {
    error_ = loaded_file.error();
    load_finished = true;
  } else {
    // The request's bytes stay untouched until the worker has finished with them.
    worker_ = std::thread([this, target, limit, &log = e.log()] {
      try {
        BytesBuffer buffer(loaded_file.bytes());
        std::istream in(&buffer);
        LzmaHelper::UnzipMemory(in, target, [&log](const std::string& text) { log.Info(text); }, limit);
      } catch (const std::exception& x) {
        // An exception leaving the thread function would terminate the program, so its text is
        // kept for the coroutine.
        error_ = x.what();
      }
      // Stored last: the atomic flag publishes error_, which has no lock.
      load_finished = true;
    });
  }
  co_await engine::WaitUntil([this] { return load_finished.load(); });
  if (worker_.joinable()) worker_.join();
  if (!error_.empty()) {
    e.log().Error("cannot unpack the initial pack init.7z: " + error_ + "; start-up stops");
    e.application().Exit(kExitCode);
  } else if (inited_handler) {
    inited_handler();
  }
  e.scene().Destroy(&sceneObject());
}
