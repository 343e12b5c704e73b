-- The demo game's main script. It runs as an ordinary module; the host keeps the global
-- functions it defines: start, update, lateUpdate, ondestroy and onevent.

local demo = {
  frames = 0,
  quitAfter = 4,  -- seconds, when running without a window
  serverPatience = 30,  -- seconds of real time to wait for the game server's session to end
}

-- Used by the host's configuration chunk ("__require 'main/lua/config'"): a downloaded
-- configuration replaces the one loaded before.
function __require(name)
  package.loaded[name] = nil
  GameConfig = require(name)
  return GameConfig
end

function start()
  __require("main/lua/config")
  demoNet = require("main/lua/net")
  engine.Log("demo: start on " .. tostring(engine.Application.platform) .. ", " .. GameConfig.title)
  -- Pictures, templates and data travel in archives like the scripts.
  local terrain = AssetBundleMgr.GetAsset("atlas/terrain", "terrain", "main")
  local panel = AssetBundleMgr.GetAsset("layout/panel", nil, "main")
  local units = AssetBundleMgr.GetAsset("data/units", nil, "main")
  engine.Log("demo: terrain " .. terrain.width .. "x" .. terrain.height .. ", panel " .. #panel.text ..
             " bytes, " .. select(2, units.text:gsub("\n", "")) .. " unit kinds")
  demo.troops = require("main/lua/troops")
  demo.troops.start()
  demo.mapview = require("main/lua/mapview")
  demo.mapview.start(demo.troops)
  demo.interface = require("main/lua/interface")
  demo.interface.start(demo.troops, demo.mapview)
  require("main/lua/platform").start()
  demo.web = require("main/lua/web")
  demo.web.start()
  demo.update = require("main/lua/update")
  demo.update.start()
end

function update()
  demo.frames = demo.frames + 1
  demoNet.update()
  demo.mapview.update()
  demo.interface.update()
  -- Without a window the demo quits once its time is up, the troops' routes, the web answers and
  -- the update are in and the game server's session is over (or the server has kept it waiting
  -- too long).
  local netDone = demoNet.finished or engine.Time.realtimeSinceStartup >= demo.serverPatience
  if engine.Application.isBatchMode and engine.Time.unscaledTime >= demo.quitAfter and demo.troops.finished and
      demo.web.finished and demo.update.finished and netDone then
    engine.Log("demo: " .. demo.frames .. " frames, quitting")
    engine.Application.Quit()
  end
end

function lateUpdate()
end

function ondestroy()
  engine.Log("demo: ondestroy")
end

function onevent(name, ...)
  if demo.update then demo.update.onevent(name, ...) end
  if demo.interface and demo.interface.onevent(name, ...) then return end
  local parts = { "demo: event " .. name }
  for i = 1, select("#", ...) do
    parts[#parts + 1] = tostring((select(i, ...)))
  end
  engine.Log(table.concat(parts, " "))
end

return demo
