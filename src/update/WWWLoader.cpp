/*
 * Polls each web request once a frame until it finishes or stalls. Instance finds or makes the
 * shared component, Startload starts Load as a task on it, and Load calls the handler at most
 * once.
 */
#include "update/WWWLoader.h"

#include "engine/Engine.h"

WWWLoader& WWWLoader::Instance() {
  static engine::ObjectRef<WWWLoader> instance;
  // A loader whose object is about to be destroyed is passed over, so new loads start on a fresh
  // one.
  if (WWWLoader* loader = instance.get(); loader != nullptr && !loader->sceneObject().destroyPending()) return *loader;
  engine::SceneObject& object = engine::Engine::Current().scene().CreateObject("WWWLoader");
  WWWLoader& loader = object.AddComponent<WWWLoader>();
  instance = engine::ObjectRef<WWWLoader>(loader);
  return loader;
}

void WWWLoader::Startload(std::string downloadUrl, Callback callBackHandler, float timeout) {
  StartTask(Load(std::move(downloadUrl), std::move(callBackHandler), timeout));
}

engine::Task WWWLoader::Load(std::string downloadUrl, Callback callBackHandler, float timeout) {
  engine::WebRequest request = engine::WebRequest::Get(downloadUrl);
  const engine::Time& time = engine::Engine::Current().time();
  float timer = 0;
  int64_t seen = request.bytesReceived();
  for (;;) {
    // Tested before the stall timer, so a request that finishes in the last frame counts as
    // finished. The result "" does not mean success: the handler must look at the request's own
    // error.
    if (request.isDone()) {
      if (callBackHandler) callBackHandler(request, "");
      co_return;
    }
    if (request.bytesReceived() != seen) {
      seen = request.bytesReceived();
      timer = 0;
    } else {
      timer += static_cast<float>(time.unscaledDeltaTime());
    }
    if (timer >= timeout) {
      engine::Engine::Current().log().Info("download timeout url: " + downloadUrl);
      request.Abort();
      if (callBackHandler) callBackHandler(request, "break");
      co_return;
    }
    co_await engine::NextFrame{};
  }
}
