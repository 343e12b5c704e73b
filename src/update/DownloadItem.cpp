/*
 * Splits a URL into the file name and extension that a download is saved under, makes the folder
 * for it and passes events to the scripts. Init has to come before StartDownload, which does
 * nothing while the URL or save path is empty.
 */
#include "update/DownloadItem.h"

#include "engine/Engine.h"
#include "update/FileTool.h"

namespace {
// The last component of the URL's path, without query or fragment.
std::string LastComponent(const std::string& url) {
  // The query is cut first, since it may hold slashes too: "a/pack.zip?from=x/y" gives "pack.zip",
  // not "y".
  std::string path = url.substr(0, url.find_first_of("?#"));
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void DownloadItem::Init(const std::string& url, const std::string& path) {
  m_srcUrl = url;
  m_savePath = path;
  m_isStartDownload = false;
  const std::string name = LastComponent(url);
  const size_t dot = name.find_last_of('.');
  m_fileNameWithoutExt = dot == std::string::npos ? name : name.substr(0, dot);
  // The extension keeps its dot: "pack.tar.gz" splits into "pack.tar" and ".gz".
  m_fileExt = dot == std::string::npos ? std::string() : name.substr(dot);
  m_saveFilePath = m_savePath + "/" + m_fileNameWithoutExt + m_fileExt;
}

void DownloadItem::StartDownload(std::function<void()> /*callback*/) {
  if (!m_srcUrl.empty() && !m_savePath.empty()) FileTool::CreateDirectory(m_saveFilePath);
}

void DownloadItem::Send(const std::string& name, std::vector<EventArg> args) const {
  engine::Engine::Current().events().Send(name, args);
}
