# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads), tests run by Wine.
#
# The libraries built for Windows by scripts/windows live outside the checkout, each in a folder of
# its own under TALLIMAR_WINDOWS_CACHE (default /var/cache/tallimar-windows). TALLIMAR_WINDOWS_DEPS
# names those folders; without it every finished folder of the cache is used.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_tallimar_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_tallimar_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tallimar_target}-g++-posix)
set(CMAKE_RC_COMPILER ${_tallimar_target}-windres)

if(NOT TALLIMAR_WINDOWS_CACHE)
  if(DEFINED ENV{TALLIMAR_WINDOWS_CACHE})
    set(TALLIMAR_WINDOWS_CACHE "$ENV{TALLIMAR_WINDOWS_CACHE}")
  else()
    set(TALLIMAR_WINDOWS_CACHE /var/cache/tallimar-windows)
  endif()
endif()
if(NOT TALLIMAR_WINDOWS_DEPS)
  file(GLOB _tallimar_stamps "${TALLIMAR_WINDOWS_CACHE}/*/.tallimar-stamp")
  foreach(_stamp IN LISTS _tallimar_stamps)
    get_filename_component(_prefix "${_stamp}" DIRECTORY)
    list(APPEND TALLIMAR_WINDOWS_DEPS "${_prefix}")
  endforeach()
endif()
# try_compile projects read this file again; they need the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALLIMAR_WINDOWS_CACHE TALLIMAR_WINDOWS_DEPS)

# Libraries, headers and packages come from the MinGW-w64 runtime and the cache only; programs
# (moc, rcc, pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${_tallimar_target} ${TALLIMAR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(_tallimar_pc_dirs)
foreach(_prefix IN LISTS TALLIMAR_WINDOWS_DEPS)
  list(APPEND _tallimar_pc_dirs "${_prefix}/lib/pkgconfig")
endforeach()
# Header-only libraries (Asio, cpp-httplib) are on the compiler's search path, as /usr/include is
# for the Linux build.
foreach(_prefix IN LISTS TALLIMAR_WINDOWS_DEPS)
  if(EXISTS "${_prefix}/.tallimar-system-headers")
    list(APPEND CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${_prefix}/include")
  endif()
endforeach()

string(REPLACE ";" ":" _tallimar_pc_path "${_tallimar_pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${_tallimar_pc_path}")
set(ENV{PKG_CONFIG_PATH} "")

# A Qt built for Windows runs its build tools from the Qt installed on the build machine.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# Test programs and build-time helpers run under Wine; they find the DLLs of Qt, PCRE2 and the
# MinGW-w64 runtime through WINEPATH (scripts/windows sets it).
find_program(TALLIMAR_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TALLIMAR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${TALLIMAR_WINE}")
endif()
