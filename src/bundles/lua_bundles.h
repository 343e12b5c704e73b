#pragma once

namespace script {
class State;
}

// Binds the archive loader's script face: AssetBundleMgr, AssetBundleUtility, AssetBundleConfig.
void RegisterLuaBundles(script::State& state);
