/*
 * Answers a login request with a JSON record, drawing a new token for each named request and
 * storing nothing.
 */
#include "DemoLogin.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <random>

#include <fmt/format.h>

namespace pack {

void DemoLogin(const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.has_param("name") ? req.get_param_value("name") : std::string();
  nlohmann::json answer;
  if (name.empty()) {
    answer = {{"errcode", "1"}, {"errmsg", "no name"}};
  } else {
    std::random_device random;
    std::string token;
    // Four 32-bit values of eight hex digits each make 32 characters; the zero padding keeps that
    // length fixed.
    for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", random());
    answer = {{"errcode", "0"}, {"errmsg", "welcome " + name}, {"login_str", token}};
  }
  res.set_content(answer.dump(), "application/json");
}

}  // namespace pack
