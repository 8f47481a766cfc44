#pragma once
// The settings of one user, for an executable the user may not rewrite (a system-wide install):
// a small text file under $XDG_CONFIG_HOME/tiva/ whose values override the block at start.

#include <string>

#include "core/config_block.hpp"

namespace tiva::core {

// $XDG_CONFIG_HOME/tiva/settings, or ~/.config/tiva/settings; empty when neither is known.
std::string UserSettingsPath();

// Puts the values the file holds into block; a missing file or a malformed line changes nothing.
// Returns whether the file was read.
bool ReadUserSettings(const std::string& path, ConfigBlock& block);

// Writes both values to the file, creating its directories (private to the user) as needed. A
// complete new copy is renamed over the old file, so it is never half written. Returns an empty
// string or a one-line reason for the failure.
std::string WriteUserSettings(const std::string& path, const ConfigBlock& block);

// The path as a user reads it: the home directory shown as "~".
std::string ShownPath(const std::string& path);

}  // namespace tiva::core
