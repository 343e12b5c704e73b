-- A few troops on a generated map ask the path finder for their routes and log them: one
-- request with a single target, then, from its callback, one with a list of targets.

local troops = { finished = false, W = 31, H = 25 }  -- finished: every route has come back

local W, H = troops.W, troops.H

-- Plains with a river (water, terrain 4) down column 15 crossed by a ford at row 12, a wall
-- of rocks (terrain 11) with a gap, and some forest (terrain 6).
local function generated_map()
  local map, cost, sort_g = {}, {}, {}
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local t = 0
      if x == 15 and y ~= 12 then t = 4 end
      if y == 6 and x >= 3 and x <= 12 and x ~= 8 then t = 11 end
      if (x * 7 + y * 3) % 11 == 0 and t == 0 then t = 6 end
      map[y * W + x + 1] = t
    end
  end
  return map, cost, sort_g
end

local function route_text(route)
  local cells, last = {}, nil
  for i = 1, #route do
    cells[#cells + 1] = "(" .. route[i].x .. "," .. route[i].y .. ")"
    last = route[i]
  end
  if not last then return "no route" end
  return #route .. " steps, g " .. last.g .. ": " .. table.concat(cells, " ")
end

-- The terrain of cell (x, y): 0 plain, 4 water, 6 forest, 11 rocks.
function troops.terrain(x, y)
  return troops.map[y * W + x + 1]
end

function troops.start()
  local finder = TroopPathFinder.Instance
  TroopPathFinder.SetSize(W, H)
  local map, cost, sort_g = generated_map()
  troops.map = map
  -- A route request from (fx, fy) on this map; the caller adds the target.
  local function request(fx, fy, kind, boat)
    return { fx = fx, fy = fy, map = map, cost = cost, sort_g = sort_g,
             max_g = 100000, type = kind, boat = boat, direction = 0 }
  end
  troops.request = request

  local scout = request(2, 2, 3, 0)
  scout.tx, scout.ty = 28, 20
  finder:CalcPath(scout, function(result)
    engine.Log("demo: route of the scout to (" .. result.tx .. "," .. result.ty .. "): " .. route_text(result))
    if troops.onRoute then troops.onRoute(result) end
    local army = request(1, 23, 1, 2)
    army.to_list = { { x = 8, y = 2 }, { x = 29, y = 1 }, { x = 20, y = 12 }, { x = 1, y = 22 } }
    finder:CalcPath(army, function(routes)
      for k, target in ipairs(army.to_list) do
        engine.Log("demo: route of the army to (" .. target.x .. "," .. target.y .. "): " .. route_text(routes[k]))
      end
      troops.finished = true
    end)
  end)
end

return troops
