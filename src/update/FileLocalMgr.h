#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/WebRequest.h"

// Settles the data area once per start, before the scripts run: a first launch copies the
// starting files out of the package, a normal launch changes nothing, and a launch after a
// newer package was installed (an over-installation) throws away the downloaded copies of
// everything the package carries anew while keeping what the player downloaded for modules it
// does not carry. Told apart by {data}/version.txt, {data}/version_origin.txt and the package's
// version.txt.
//
// Every file is replaced whole (written beside it, then renamed) and version_origin.txt, which
// marks the data area as settled, is written last: a kill at any moment leaves a data area
// that the next start settles to exactly what an uninterrupted start would have made.
//
// Also offers the other way to fill the data area, which start-up does not use: the initial
// pack init.7z (GetBundleVersion, FirstLoader) or a copy of every listed package file
// (GetFileInfo). One per engine run; main thread only.
class FileLocalMgr {
 public:
  static FileLocalMgr& Instance();

  // Settles the data area and calls the continuation before returning. A package version that
  // is not a number raises (start-up ends with it).
  void Init(std::function<void()> inited_action);
  // The package's version.txt as a number; raises when it is none.
  uint32_t ReadPackageVersion();
  // Copies the starting files out of the package; `res_file` is the manifest's path.
  void OnFirstLaunch(const std::string& res_file);

  // The initial-pack check: unpacks init.7z when the package's bundle_version.txt differs from
  // the data area's, then calls inited_handler (set it first).
  void GetBundleVersion();
  void GetAppVersionFileFinish(const engine::WebRequest& param);
  // Copies every file the package's list names into the data area, then calls inited_handler.
  void GetFileInfo();
  void GetFileInfoFinish(const engine::WebRequest& param);
  void GetFile();
  void GetFileFinish(const engine::WebRequest& param);
  // Deletes {data}/File.
  void DeleteFileFolder();

  std::function<void()> inited_handler;
  float progress = 0;  // share of the package list's lines GetFile has handled
  std::vector<uint8_t> fileInfoBytes;
  std::vector<std::string> lines;
  int32_t index = 0;
  std::string fileOutPutPath;

 private:
  void OverInstall(uint32_t packageVersion, const std::string& res_file);
  void Continue();
};
