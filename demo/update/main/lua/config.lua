-- The demo's configuration as the update brings it (./run demo serves it as version 2).
return {
  title = "Outpost demo, updated",
  version = 2,
  -- The game server; OUTPOST_GAME_SERVER ("host:port", set by ./run demo) takes precedence.
  gameServer = { host = "127.0.0.1", port = 47110 },
  -- The web server of logins and the game's files; OUTPOST_WEB_SERVER (set by ./run demo) takes
  -- precedence.
  webServer = "http://127.0.0.1:47111",
}
