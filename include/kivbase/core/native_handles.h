/// @file
/// The system's module and window handles. On Windows they are `HINSTANCE` and `HWND` themselves.
#pragma once

struct HINSTANCE__;  // NOLINT(bugprone-reserved-identifier): the system's own tags
struct HWND__;       // NOLINT(bugprone-reserved-identifier)

using KivModuleHandle = HINSTANCE__*;
using KivWindowHandle = HWND__*;
