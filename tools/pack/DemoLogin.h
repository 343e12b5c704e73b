#pragma once

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace pack {

// POST /login with the form field "name": the demo's login service. It answers the record a
// script reads with NetFrameWork.WebRequest:GetLogin: errcode "0", a greeting and a fresh
// random token in login_str; errcode "1" and no token without a name.
void DemoLogin(const httplib::Request& req, httplib::Response& res);

}  // namespace pack
