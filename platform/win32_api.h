// The Win32 API as the tool calls it, with paths and texts in UTF-8 on both targets. On Windows
// these are <windows.h> and our A calls over the wide ones (platform/win32/utf8_api.h); elsewhere
// our own declarations, implemented over POSIX in platform/posix. Only platform/ tests OS macros.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include "platform/win32/utf8_api.h"
#else
#include "platform/posix/win32_api.h"
#endif

// The separator that the tool inserts into paths it builds: the platform's own.
// Both '/' and '\' are read as separators everywhere.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// Whether a path can hold '"'. Windows paths never do, so there an argument holding one was split
// wrongly: the runtime reads the \" that ends a quoted "C:\my dir\" as a quote.
#ifdef _WIN32
constexpr bool kPathsHoldQuotes = false;
#else
constexpr bool kPathsHoldQuotes = true;
#endif

// Signature of ShellExecuteA, which the help switch looks up at run time in "Shell32.dll".
typedef HINSTANCE(WINAPI* ShellExecuteAFunction)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
