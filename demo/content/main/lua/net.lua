-- The demo's game-server session (the protocol is in the README, "Demo protocol"): connect to
-- outpost-server, log in, echo a message, chat, take the server's pushes, then ask to be
-- kicked. Every connection state it sees is logged and shown.
local S = NetFrameWork.ENetConnectState
local stateNames = {}
for name, value in pairs(S) do stateNames[value] = name end

-- finished: the session is over (kicked, refused or lost), so the demo may quit.
local net = { started = false, pushes = 0, seen = {}, finished = false }

local function address()
  local text = os.getenv("OUTPOST_GAME_SERVER")
  if text and text ~= "" then
    local host, port = text:match("^(.*):(%d+)$")
    if host then return host, tonumber(port) end
  end
  return GameConfig.gameServer.host, GameConfig.gameServer.port
end

local function send(group, sub, write)
  if not NetInterface.BeginSend() then return end
  NetInterface.WriteUByte(group)
  NetInterface.WriteUByte(sub)
  if write then write() end
  NetInterface.EndSend()
end

function net.onState(state)
  local name = stateNames[state] or tostring(state)
  net.seen[#net.seen + 1] = name
  engine.Log("demo net: state " .. name .. " (seen: " .. table.concat(net.seen, ", ") .. ")")
  if state == S.OffseLine or state == S.ConnectError or state == S.DnsError then net.finished = true end
  if state == S.CryptOK then
    send(1, 1, function() NetInterface.WriteString("demo player") end)
  end
end

-- group 1: account
function net.onAccount()
  local sub = NetInterface.ReadUByte()
  if sub == 2 then
    local id, welcome = NetInterface.ReadUInt(), NetInterface.ReadString()
    engine.Log("demo net: logged in as player " .. id .. ": " .. welcome)
    NetInterface.SendNetMessage(2, 1, { NetFrameWork.NetUTF8String("echo me"), 42 })
    send(3, 1, function() NetInterface.WriteString("hello from the demo") end)
  elseif sub == 4 then
    engine.Log("demo net: " .. NetInterface.ReadString())
  end
end

-- group 2: echo, the whole message back
function net.onEcho()
  local sub = NetInterface.ReadUByte()
  local text, number = NetInterface.ReadString(), NetInterface.ReadLong()
  engine.Log("demo net: echo " .. sub .. " came back: " .. text .. ", " .. number)
end

-- group 3: chat to everyone logged in
function net.onChat()
  NetInterface.ReadUByte()
  local from, name, text = NetInterface.ReadUInt(), NetInterface.ReadString(), NetInterface.ReadString()
  engine.Log("demo net: chat from " .. name .. " (" .. from .. "): " .. text)
end

-- group 4: the server's push every second
function net.onPush()
  if NetInterface.ReadUByte() ~= 1 then return end
  local tick, online = NetInterface.ReadUInt(), NetInterface.ReadUInt()
  net.pushes = net.pushes + 1
  engine.Log("demo net: server tick " .. tick .. ", " .. online .. " online")
  if net.pushes == 2 then send(1, 3, function() NetInterface.WriteString("demo over") end) end
end

-- Called every frame; the driver exists once the first scene has started.
function net.update()
  if net.started or engine.IsNone(NetFrameWork.NetSystem.Instance) then return end
  net.started = true
  local ni = NetInterface.Instance
  ni:Init()
  ni:RegisterStateEvent(net.onState)
  ni:RegisterNetMessage(1, net.onAccount)
  ni:RegisterNetMessage(2, net.onEcho)
  ni:RegisterNetMessage(3, net.onChat)
  ni:RegisterNetMessage(4, net.onPush)
  local host, port = address()
  engine.Log("demo net: connecting to " .. host .. ":" .. port)
  NetFrameWork.NetSystem.Instance:Connect(host, port, false)
end

return net
