#pragma once

struct lua_State;

namespace FH50 {

/// Binds the functions with which scripts work on the windows of the modal stack: labels, pictures, positions, toggles,
/// hot keys, modal windows and posted messages.
void BindWindowFunctions(lua_State* state);

/// Binds the functions that have nothing to do with windows: random numbers, time, settings, strings, sound, the
/// clipboard and filled rectangles.
void BindServiceFunctions(lua_State* state);

}  // namespace FH50
