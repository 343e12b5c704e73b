// The dynamic answers of `outpost-pack serve`, beside the files of the served folder. Each
// entry is one route; the demo and the tests add theirs here.
#include <httplib.h>

#include "DemoLogin.h"
#include "Serve.h"

namespace pack {

const std::vector<ServeRoute>& ServeRoutes() {
  static const std::vector<ServeRoute> routes = {
      {"POST", "/login", &DemoLogin},
  };
  return routes;
}

}  // namespace pack
