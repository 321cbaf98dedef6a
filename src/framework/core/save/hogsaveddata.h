#pragma once

#include "framework/core/save/saveddata.h"
#include "framework/core/save/savedkeys.h"

/// A player of a hidden-object game. Switching players reloads this one object from another file.
///
/// The lists of levels and achievements are searched by substring, so no name may be part of another.
class mtCHOGProfileSavedData : public mtCProfileSavedData {
 public:
  static constexpr const char* kMapLocation = "map";

  TString GetCurrentLocation() const { return GetString(ProfileKey::kCurrentLocation); }
  void SetCurrentLocation(const TString& name);
  void RestorePreviousLocation() override;

  /// Whether the level has been opened on the map.
  bool IsMapLevel(const TString& name) const;
  void AddMapLevel(const TString& name);
  void AddAchievement(const TString& name);

  /// "gold", "silver" or "bronze"; without a rule of the title's, always "gold".
  virtual TString GetSceneMedal(const TString& sceneName) const;

  void RenewSessionValues() override;
  /// Gives the player a new random identifier.
  void DrawPlayerId();

 protected:
  void SetDefaults() override;
  void LimitValues() override;
  void OnLoaded() override;

 private:
  TString previousLocation_;
};

class mtCHOGGlobalSavedData : public mtCGlobalSavedData {};

/// The current player. The title creates it, as its own class, before the framework starts.
inline Service<mtCHOGProfileSavedData> gProfileData;
