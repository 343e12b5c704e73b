-- The demo's map on screen: a picture composed from the terrain atlas with Utils (a bottom
-- layer of terrain and two overlays), a camera over it, a territory polygon, the scout's route
-- with an arrow flying along it, and a rotating crystal.
local mapview = {}

local B = 64          -- pixels of one atlas block and of one map cell
local V3 = engine.Vector3

-- Atlas blocks (column, row): row 0 terrain, row 1 overlays with transparency.
local GRASS, FOREST, WATER, ROCKY, SAND = 0, 1, 2, 3, 4
local TREES, BOULDERS, FOAM, FLOWERS = 0, 1, 2, 3

local function block(column, row, x, y)
  Utils.CopyPixels(engine.Rect(column * B, row * B, B, B), engine.Rect(x * B, y * B, B, B))
end

-- Composes the map picture of the troops' grid and returns it as a texture.
function mapview.compose(troops)
  local W, H = troops.W, troops.H
  Utils.PrepareTarget(W * B, H * B)
  Utils.SetIsBottomTarget(true)
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local t = troops.terrain(x, y)
      local base = (t == 4 and WATER) or (t == 6 and FOREST) or (t == 11 and ROCKY) or GRASS
      if x == 15 and t ~= 4 then base = SAND end  -- the ford
      block(base, 0, x, y)
    end
  end
  -- First overlay: trees on forest, boulders on rocks, flowers here and there on the plain.
  Utils.SetIsBottomTarget(false)
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local t = troops.terrain(x, y)
      if t == 6 then block(TREES, 1, x, y)
      elseif t == 11 then block(BOULDERS, 1, x, y)
      elseif t == 0 and (x * 5 + y * 3) % 7 == 0 then block(FLOWERS, 1, x, y) end
    end
  end
  Utils.FinishOneTarget()
  -- Second overlay: foam on the river's banks (the block's foam is on its right side).
  Utils.SetIsBottomTarget(false)
  for y = 0, H - 1 do
    if troops.terrain(14, y) ~= 4 and troops.terrain(15, y) == 4 then block(FOAM, 1, 14, y) end
  end
  Utils.FinishOneTarget()
  return Utils.CreateTargetTexture()
end

local function square_texture(size, colour)
  local t = engine.Texture2D(size, size)
  for y = 0, size - 1 do
    for x = 0, size - 1 do
      -- a diamond: opaque inside, clear outside
      local inside = math.abs(x - size / 2 + 0.5) + math.abs(y - size / 2 + 0.5) < size / 2
      t:SetPixel(x, y, inside and colour or engine.Color.clear)
    end
  end
  t:Apply()
  return t
end

mapview.diamond = square_texture  -- the interface's marker is one too

local function cell_centre(x, y, z)
  return V3(x + 0.5, y + 0.5, z or 0)
end

-- The arrow flies its arc over the map: the map lies in x and y, and above it is -z.
local function launch_arrow(from, to)
  local arrow = engine.SceneObject("arrow")
  local head = arrow:AddComponent(engine.SpriteRenderer)
  head.sprite = engine.Sprite.Create(mapview.arrowTexture, engine.Rect(0, 0, 16, 16), engine.Vector2(0.5, 0.5), 24)
  head.sortingOrder = 5
  local trail = arrow:AddComponent(engine.TrailRenderer)
  trail.startWidth, trail.endWidth = 0.35, 0.02
  trail.startColor, trail.endColor = engine.Color(1, 0.85, 0.3, 1), engine.Color(1, 0.4, 0.1, 0)
  trail.minVertexDistance = 0.05
  trail.sortingOrder = 4
  arrow:AddComponent(Arrow)
  -- the arc is 4 cells high, the flight 3 seconds
  Utils.ShowArrow(arrow, V3(from.x, from.y, 0), V3(to.x, to.y, 0), 4, 3)
  return arrow
end

-- A route shown replaces the one shown before, and its arrow flies it.
function mapview.showRoute(route)
  if #route < 2 then return end
  if mapview.route and not engine.IsNone(mapview.route) then engine.Destroy(mapview.route) end
  if mapview.arrow and not engine.IsNone(mapview.arrow) then engine.Destroy(mapview.arrow) end
  mapview.route = engine.SceneObject("route")
  local line = mapview.route:AddComponent(engine.LineRenderer)
  local points = {}
  for i = 1, #route do points[i] = cell_centre(route[i].x, route[i].y, -0.1) end
  line:SetPositions(points)
  line.startWidth, line.endWidth = 0.18, 0.18
  line.startColor, line.endColor = engine.Color(1, 1, 1, 0.85), engine.Color(1, 0.9, 0.2, 0.85)
  line.numCapVertices = 3
  line.material = GraphicsTools.s_line_mat
  line.sortingOrder = 3
  mapview.flight = { from = points[1], to = points[#points] }
  mapview.arrow = launch_arrow(mapview.flight.from, mapview.flight.to)
end

-- The map itself, made on the second update: the first frame shows the scene around it (and a
-- run of one frame measures the program before any map picture exists).
local function make_map(troops)
  local picture = mapview.compose(troops)
  engine.Log("demo: map picture " .. picture.width .. "x" .. picture.height)
  local W, H = troops.W, troops.H

  -- The picture on a grid of one quad per cell, so that the camera's perspective bends each
  -- cell, not the whole map at once.
  local map = engine.SceneObject("map")
  map.tag = "MapBackground"
  local mesh = engine.Mesh()
  local vertices, uv, triangles = {}, {}, {}
  for y = 0, H do
    for x = 0, W do
      vertices[#vertices + 1] = V3(x, y, 0)
      uv[#uv + 1] = engine.Vector2(x / W, y / H)
    end
  end
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local a = y * (W + 1) + x
      for _, i in ipairs({ a, a + 1, a + W + 2, a, a + W + 2, a + W + 1 }) do triangles[#triangles + 1] = i end
    end
  end
  mesh.vertices = vertices  -- first: the coordinates and triangles must name existing vertices
  mesh.uv = uv
  mesh.triangles = triangles
  map:AddComponent(engine.MeshFilter).mesh = mesh
  local look = engine.Material(engine.Shader.Find("Unlit/Texture"))
  look.mainTexture = picture
  map:AddComponent(engine.MeshRenderer).material = look
  local ground = map:AddComponent(engine.PlaneCollider)
  ground.normal = V3.back
  ground.center = V3(W / 2, H / 2, 0)
  ground.size = engine.Vector2(W, H)
end

function mapview.start(troops)
  mapview.troops = troops
  local W, H = troops.W, troops.H

  -- The camera of the first scene's "MainCamera" object, above the south of the map looking
  -- north over it, "up" being away from the map (-z).
  local eye = engine.FindWithTag("MainCamera")
  local camera = eye:GetComponent(engine.Camera) or eye:AddComponent(engine.Camera)
  camera.fieldOfView = 45
  camera.backgroundColor = engine.Color(0.08, 0.1, 0.14, 1)
  eye.transform.position = V3(W / 2, -7, -19)
  eye.transform:LookAt(V3(W / 2, H / 2 - 1, 0), V3(0, 0, -1))

  -- A territory around the army's start in the north-west, half transparent.
  Utils.DrawPolygon(engine.SceneObject("territory"), {
    V3(0.5, 17.5, -0.05), V3(5.5, 17.5, -0.05), V3(7.5, 20.5, -0.05), V3(5.5, 24.5, -0.05),
    V3(3.5, 21.5, -0.05), V3(0.5, 24.5, -0.05) }, engine.Color(0.9, 0.2, 0.2, 0.35))

  -- A crystal turning over the north-east hills.
  local crystal = engine.SceneObject("crystal")
  crystal.transform.position = V3(26.5, 19.5, -0.2)
  local gem = crystal:AddComponent(engine.SpriteRenderer)
  gem.sprite = engine.Sprite.Create(square_texture(32, engine.Color(0.55, 0.85, 1, 1)), engine.Rect(0, 0, 32, 32),
                                    engine.Vector2(0.5, 0.5), 14)
  gem.sortingOrder = 6
  crystal:AddComponent(RotatingItem)

  mapview.arrowTexture = square_texture(16, engine.Color(1, 0.95, 0.7, 1))
  troops.onRoute = mapview.showRoute
  mapview.ready = true
end

-- The map on the second update (after one frame has been shown); a new arrow each time the
-- last one has landed.
function mapview.update()
  mapview.updates = (mapview.updates or 0) + 1
  if mapview.updates == 2 then make_map(mapview.troops) end
  if mapview.arrow and not engine.IsNone(mapview.arrow) then
    local arrow = mapview.arrow:GetComponent(Arrow)
    if arrow and arrow.is_end then
      engine.Destroy(mapview.arrow)
      mapview.arrow = launch_arrow(mapview.flight.from, mapview.flight.to)
    end
  end
end

return mapview
