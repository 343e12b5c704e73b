#pragma once
#include <functional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace pack {

// serve: a folder over HTTP for development and the demo (what a plain static web server does
// for a server folder made by build), plus the dynamic answers of ServeRoutes().
int Serve(const std::vector<std::string>& args);

// One dynamic answer beside the served files: requests of `method` whose path matches the
// regular expression `pattern` go to `handler` instead of the folder.
struct ServeRoute {
  std::string method;  // "GET" or "POST"
  std::string pattern;
  std::function<void(const httplib::Request&, httplib::Response&)> handler;
};

// Every dynamic answer serve gives (ServeRoutes.cpp); a new one is one more entry there.
const std::vector<ServeRoute>& ServeRoutes();

}  // namespace pack
