#pragma once

namespace engine {
class Templates;
}

// Lets templates make the map's drawing components: "PolygonDrawer" (`vertices` as a list of
// [x, y, z], `color`), "Arrow" (`span_time`, `height_rate`, `fixed_height`) and "RotatingItem".
void AddMapTemplateReaders(engine::Templates& templates);
