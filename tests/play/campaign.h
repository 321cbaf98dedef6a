#pragma once

#include <cstdlib>

/// A driver that tries to break the game does a small sample, unless an environment variable asks for more.
inline int CampaignSetting(const char* variable, int usual) {
  const char* value = std::getenv(variable);
  return value ? std::atoi(value) : usual;
}
