# Cross build for 32-bit Windows with Debian's mingw-w64 i686 compiler.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The posix thread model gives the C++ runtime its full std::thread support,
# which GoogleTest's Windows build expects of g++.
find_program(QUILLET_MINGW_CXX NAMES i686-w64-mingw32-g++-posix i686-w64-mingw32-g++ REQUIRED)
find_program(QUILLET_MINGW_CC NAMES i686-w64-mingw32-gcc-posix i686-w64-mingw32-gcc REQUIRED)
set(CMAKE_CXX_COMPILER ${QUILLET_MINGW_CXX})
set(CMAKE_C_COMPILER ${QUILLET_MINGW_CC})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests and the tool itself run under Wine on the build machine, in a UTF-8 locale: Wine spells
# Windows names in Unix ones through the locale's character set, and only UTF-8 holds them all.
find_program(QUILLET_WINE NAMES wine)
if(QUILLET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env LC_ALL=C.UTF-8 ${QUILLET_WINE})
endif()
