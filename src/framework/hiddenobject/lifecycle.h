#pragma once

// The framework's life, as a title's init and shutdown callbacks drive it.

/// Creates the services. The engine must be running and gProfileData must exist.
void StartUpFramework();

/// Starts the game. The title has created gGame by now.
void PostInitFramework();

/// Saves the running scene and destroys the game object and every service.
void ShutDownFramework();
