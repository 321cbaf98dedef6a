#pragma once

/// Creates the services that outlive the game object: gGlobalData, gProfileManager (which loads the last player) and
/// gKeyInputHandler. It also starts the display, in that player's mode. It needs the platform services and
/// gProfileData.
///
/// The game object creates and releases the rest of this layer: the window manager, the factories, the particle
/// effects.
void CreateCoreServices();

/// Saves what has changed and destroys those services, gProfileData and gGameInputManager. Call it after the game
/// object is gone and before DestroyPlatformServices.
void DestroyCoreServices();
