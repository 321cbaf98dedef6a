#pragma once

// The keys of the saved data that more than one class uses.

/// In the current player's store.
namespace ProfileKey {

inline constexpr const char* kName = "pName";
inline constexpr const char* kSfxVolume = "sfxVol";      ///< In thousandths.
inline constexpr const char* kMusicVolume = "musicVol";  ///< In thousandths.
inline constexpr const char* kMuteAll = "muteAll";
inline constexpr const char* kFullScreen = "fullScr";
inline constexpr const char* kCustomCursor = "customCursor";
inline constexpr const char* kCasualMode = "casualMode";
inline constexpr const char* kMaleCharacter = "maleCharacter";
inline constexpr const char* kTutorialSkipped = "tutorialSkipped";
inline constexpr const char* kAchievements = "achievements";  ///< Names, each followed by a line feed.
inline constexpr const char* kPlayerIdHash = "playerIdHash";  ///< Tells whose a high score is.
inline constexpr const char* kHintTime = "hintTime";
inline constexpr const char* kCurrentLocation = "currentLocation";  ///< A scene, "map", or empty at first.
inline constexpr const char* kMapLevels = "mapLevels";              ///< Names, run together.
inline constexpr const char* kMapNewLevel = "mapNewLevel";
inline constexpr const char* kHints = "hints";
inline constexpr const char* kTotalScore = "totalScore";
inline constexpr const char* kVirtualCurrency = "virtualCurrency";

}  // namespace ProfileKey

/// In the store that all players share.
namespace GlobalKey {

inline constexpr const char* kLastProfile = "lastProfile";  ///< The current player's index, or -1.
/// The files of deleted players that could not be removed yet, each followed by a line feed.
inline constexpr const char* kDeletedFiles = "deletedFiles";
/// The player files that did not load when the player was told so, and stay where they are: each its name, a blank,
/// its stamp (see `UserFileStamp`) and a line feed. Such a file is not called damaged again while it is as it was.
inline constexpr const char* kUnloadedFiles = "unloadedFiles";

}  // namespace GlobalKey
