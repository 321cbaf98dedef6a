#pragma once

/// Creates the services that live from the framework's start-up to its teardown: gPlatform, gDisplayController,
/// gRawInputManager, gRenderer, gPublisher, gAudioManager and gThreadManager. The engine must be running.
///
/// The display keeps the engine's first mode until mtIDisplayController::StartDisplay, which needs the saved data.
/// The game object creates and releases the rest of this layer: gStringTable, gTextureManager, gMovieList, the fonts.
void CreatePlatformServices();

/// Destroys what CreatePlatformServices and CreateAdvertManager made. Call it last in the framework's teardown.
void DestroyPlatformServices();
