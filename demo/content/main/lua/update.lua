-- The demo's hot update: a check against the server folder ./run demo serves
-- (OUTPOST_UPDATE_URL, else the configuration's updateServer), one log line per event, and the
-- configuration the update brings in use at the end (the host runs it again before the end event).
local update = { finished = false }

function update.start()
  local url = os.getenv("OUTPOST_UPDATE_URL") or GameConfig.updateServer
  if not url or url == "" then
    update.finished = true
    return
  end
  engine.Log("demo: checking for an update at " .. url)
  FileUpdateMgr.Instance:CheckUpdate(url, "")
end

function update.onevent(name, ...)
  if name == "EVENT_UPDATE_START" then
    engine.Log("demo: update of " .. tostring((...)) .. " bytes to fetch")
    FileUpdateMgr.Instance:StartUpdate()
  elseif name == "EVENT_UPDATE_PROGRESS" then
    local done, files = ...
    engine.Log("demo: update " .. done .. "/" .. files .. " files")
  elseif name == "EVENT_UPDATE_END" then
    engine.Log("demo: update done (" .. tostring((...)) .. " files), now " .. GameConfig.title)
    update.finished = true
  elseif name == "EVENT_UPDATE_ERROR" then
    engine.Log("demo: update failed with code " .. tostring((...)))
    update.finished = true
  end
end

return update
