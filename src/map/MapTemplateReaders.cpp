/*
 * Registers three readers by component name; each adds its component to the object being built,
 * and two then fill it from the template's JSON fields.
 */
#include "map/MapTemplateReaders.h"

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "map/Arrow.h"
#include "map/PolygonDrawer.h"
#include "map/RotatingItem.h"

void AddMapTemplateReaders(engine::Templates& templates) {
  templates.AddReader("PolygonDrawer", [](engine::SceneObject& o, const nlohmann::json& fields,
                                          const engine::Templates::Context& c) {
    const engine::TemplateFields f(fields, c);
    PolygonDrawer& p = o.AddComponent<PolygonDrawer>();
    // Each drawer gets a new material, so setting its colour leaves other drawers untouched.
    p.material = std::make_shared<engine::Material>(engine::Shader::SpriteDefault());
    p.material->SetColor(f.Colour("color", engine::Color::white()));
    if (f.Has("vertices")) {
      const nlohmann::json& list = fields.at("vertices");
      // Tested before the loop because a JSON object or a lone number can be iterated too.
      if (!list.is_array()) c.Fail("\"vertices\" is a list of [x, y, z]");
      for (const nlohmann::json& v : list) {
        // Vec3 reads a named field, so each element is wrapped first: [1, 2, 0] becomes {"v": [1,
        // 2, 0]}.
        const nlohmann::json one{{"v", v}};
        p.vertices.push_back(engine::TemplateFields(one, c).Vec3("v", {}));
      }
    }
  });
  templates.AddReader("Arrow", [](engine::SceneObject& o, const nlohmann::json& fields, const engine::Templates::Context& c) {
    const engine::TemplateFields f(fields, c);
    Arrow& a = o.AddComponent<Arrow>();
    // The fallbacks are the new component's own values, which keeps the defaults in Arrow.
    a.span_time = f.Number("span_time", a.span_time);
    a.height_rate = f.Number("height_rate", a.height_rate);
    a.fixed_height = f.Number("fixed_height", a.fixed_height);
  });
  templates.AddReader("RotatingItem", [](engine::SceneObject& o, const nlohmann::json&, const engine::Templates::Context&) {
    o.AddComponent<RotatingItem>();
  });
}
