-- The demo's interface over the map: a screen made from a template (a title, a button that
-- shows and hides the list, a line about the pointer), a list of 200 troops with a name and a
-- picture from the demo's picture server each, and a marker the map camera's events move. A
-- click on a row asks the path finder for that troop's route, and the arrow flies it.
local interface = { troops = 200, loaded = 0, routes = 0 }

local E = engine
local KINDS = { "Scout", "Archer", "Knight", "Ranger", "Mage", "Sentinel" }

-- The pictures come from the server ./run demo starts (OUTPOST_PICTURE_SERVER); without one
-- the rows show their names only.
local function picture_url(index)
  local base = os.getenv("OUTPOST_PICTURE_SERVER")
  if not base or base == "" then return nil end
  return base .. "/troop" .. (index % #KINDS) .. ".png"
end

-- Where troop `index` stands: spread over the western plains, off the river and the rocks.
local function home_of(index)
  local x, y = 1 + (index * 7) % 13, 1 + (index * 5) % 23
  if y == 6 then y = 7 end
  return x, y
end

local function troop_name(index)
  return string.format("%03d  %s", index, KINDS[index % #KINDS + 1])
end

function interface.select(index)
  local troops, mapview = interface.troopsModule, interface.mapview
  local fx, fy = home_of(index)
  local request = troops.request(fx, fy, index % 3 + 1, 0)
  request.tx, request.ty = 28, 3 + (index * 3) % 19
  engine.Log("demo: troop " .. troop_name(index) .. " asks for a route from (" .. fx .. "," .. fy .. ") to (" ..
             request.tx .. "," .. request.ty .. ")")
  TroopPathFinder.Instance:CalcPath(request, function(route)
    interface.routes = interface.routes + 1
    engine.Log("demo: route of troop " .. string.format("%03d", index) .. ": " .. #route .. " steps")
    if mapview and mapview.showRoute then mapview.showRoute(route) end
  end)
end

local function fill_row(row, index)
  row:GetComponentInChildren(E.Text).text = troop_name(index)
  local button = row:GetComponent(E.Button)
  button.onClick:RemoveAllListeners()
  button.onClick:AddListener(function() interface.select(index) end)
  local url = picture_url(index)
  if url then row.transform:Find("portrait").gameObject:GetComponent(AnsycImage):StartLoadUrl(url) end
end

function interface.start(troopsModule, mapview)
  interface.troopsModule, interface.mapview = troopsModule, mapview
  local screen = E.Object.Instantiate(AssetBundleMgr.GetAsset("layout/interface", nil, "main"))
  interface.screen = screen
  local list = screen.transform:Find("list").gameObject
  local row = screen.transform:Find("row").gameObject
  row.transform:Find("portrait").gameObject:AddComponent(AnsycImage)

  local view = list:AddComponent(TableView)
  view.viewCount = 12
  view.SetItemCall = fill_row
  view:InitTableView(list:GetComponent(E.ScrollRect), list.transform:Find("content"):GetComponent(E.RectTransform), row)
  view:InitList(interface.troops)
  interface.view = view
  engine.Log("demo: interface with " .. interface.troops .. " troops" ..
             (picture_url(0) and (", pictures from " .. os.getenv("OUTPOST_PICTURE_SERVER")) or ", no picture server"))

  local toggle = screen.transform:Find("toggle").gameObject
  local label = toggle:GetComponentInChildren(E.Text)
  toggle:GetComponent(E.Button).onClick:AddListener(function()
    list:SetActive(not list.activeSelf)
    label.text = list.activeSelf and "Hide the list" or "Show the list"
  end)
  interface.pointerLine = screen.transform:Find("marker label").gameObject:GetComponent(E.Text)

  -- The map camera reports the pointer over the world; the marker follows it.
  local eye = E.FindWithTag("MainCamera")
  eye:AddComponent(MapCamera).mapCamera = eye:GetComponent(E.Camera)
  local marker = E.SceneObject("marker")
  local sprite = marker:AddComponent(E.SpriteRenderer)
  sprite.sprite = E.Sprite.Create(mapview.diamond(32, E.Color(1, 0.3, 0.3, 0.9)), E.Rect(0, 0, 32, 32), E.Vector2(0.5, 0.5), 40)
  sprite.sortingOrder = 7
  marker:SetActive(false)
  interface.marker = marker
end

local function place_marker(point, object)
  interface.marker:SetActive(true)
  interface.marker.transform.position = E.Vector3(point.x, point.y, point.z - 0.3)
  interface.pointerLine.text = string.format("map (%.1f, %.1f)%s", point.x, point.y,
                                             object and (" · " .. object.name) or "")
end

-- The events of the map and of the pictures; true when the event was the interface's.
function interface.onevent(name, ...)
  if name == "EVENT_MAP_MOUSE_DOWN" or name == "EVENT_MAP_MOUSE_MOVE" then
    place_marker(...)
    return name == "EVENT_MAP_MOUSE_MOVE"  -- moves come every frame: not logged
  elseif name == "EVENT_ANSYC_IMAGE_LOADED" then
    interface.loaded = interface.loaded + 1
  end
  return false
end

-- Without a window nobody clicks: a row is clicked for the log, once the list has pictures.
function interface.update()
  if engine.Application.isBatchMode and not interface.clicked and engine.Time.time > 1 then
    interface.clicked = true
    interface.select(7)
  end
end

return interface
