#pragma once

namespace kv::core {
class Router;
class Scope;
}  // namespace kv::core

namespace kv::app {

// The client's thirteen routes (two of them the game pages'); the start location is "/".
void registerAppRoutes(core::Router& router, core::Scope& scope);

}  // namespace kv::app
