-- The demo's HTTP side: a login request to the web server beside the game's files (answered by
-- `outpost-pack serve`), then the server's compressed file list fetched and decoded by a
-- background item, off the main thread, in a Lua state of its own.
local web = { finished = false }

local function base()
  local address = os.getenv("OUTPOST_WEB_SERVER")
  if address and address ~= "" then return address end
  return GameConfig.webServer
end

local function done(text)
  engine.Log(text)
  web.finished = true
end

-- The work of the background item: it sees only its own globals and the helpers of
-- BackgroundWork, so it takes what it needs from the data area.
local function countLines()
  local list = BackgroundWork.UnzipBuffer(BackgroundWork.ReadFile("demo_file_list.lzma"))
  return select(2, list:gsub("\n", ""))
end

local function onFileList(ok, tag, bytes)
  if not ok then return done("demo web: the file list did not come: " .. bytes) end
  local file = io.open(engine.Application.persistentDataPath .. "/demo_file_list.lzma", "wb")
  if not file then return done("demo web: cannot write the file list into the data area") end
  file:write(bytes)
  file:close()
  BackgroundLoader.Instance:StartLoad(countLines, function(key, lines, err)
    if err then return done("demo background: item " .. key .. " failed: " .. err) end
    done("demo background: item " .. key .. " decoded the file list off the main thread: " .. lines .. " lines")
  end)
end

local function onLogin(ok, tag, text)
  if not ok then return done("demo web: login failed: " .. text) end
  local login = NetFrameWork.WebRequest.Instance:GetLogin(text)
  -- The token is the player's: the log gets its length only.
  engine.Log("demo web: logged in (errcode " .. login.errcode .. ", " .. login.errmsg .. "), a token of " ..
             #login.login_str .. " characters")
  NetFrameWork.WebRequest.Instance:GetData(base() .. "/file.txt", onFileList, nil, tag + 1, false)
end

-- A POST sends the parameters as form fields, which the form encodes itself: "name=demo player".
function web.start()
  NetFrameWork.WebRequest.Instance = engine.CreateObject("WebRequest"):AddComponent(NetFrameWork.WebRequest)
  NetFrameWork.WebRequest.Instance:GetData(base() .. "/login", onLogin, "name=demo player", 1)
end

return web
