#pragma once
// The browser build runs the core's tests under node, whose file system has
// no FIFOs, hard links or file locks and sees no other processes, and whose C
// library has no GB18030 table. The few tests that need those skip there,
// saying why.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserBuild = true;
#else
inline constexpr bool kBrowserBuild = false;
#endif
