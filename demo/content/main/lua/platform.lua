-- The phone's services as the demo uses them: it logs what the platform answers. On a desktop
-- the services a phone has answer "unavailable"; with a Java VM the game's activity answers.
local platform = {}

function platform.start()
  local P = PlatformWork.MultiPlatform.Instance
  engine.Log("demo: platform '" .. P:GetPlatformName() .. "', battery " .. P:getBatteryLevel(nil) ..
             ", start data '" .. P:getStartData() .. "'")
  P:thirdPartyLogin(P.WECHAT, function(answer) engine.Log("demo: login answer " .. answer) end)
end

return platform
