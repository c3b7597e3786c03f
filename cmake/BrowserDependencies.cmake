# The browser build's libraries (emcmake): SDL2 and Bullet built for the browser by
# scripts/web-deps.sh under KESTRANE_WEB_PREFIX; OpenAL and GL ES from emscripten itself (Web Audio
# and WebGL 2); the header-only libraries from Debian's packages. The targets carry the names the
# desktop's pkg-config and find_package give them, so the rest of the build is the same.
set(KESTRANE_WEB_PREFIX "" CACHE PATH "SDL2 and Bullet built for the browser (scripts/web-deps.sh)")
if(NOT EXISTS "${KESTRANE_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${KESTRANE_WEB_PREFIX}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "KESTRANE_WEB_PREFIX (${KESTRANE_WEB_PREFIX}) holds no browser SDL2 and Bullet: "
                      "build with scripts/web.sh, which makes them")
endif()

# Debian's header-only libraries, seen through a folder of their own: putting /usr/include itself on
# the path would bring the desktop's C library headers into the browser build.
set(debian_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${debian_headers})
foreach(folder nlohmann glm stb)
  if(NOT EXISTS ${debian_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${debian_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${debian_headers})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${debian_headers})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${debian_headers}/stb)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${KESTRANE_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${KESTRANE_WEB_PREFIX}/lib/libSDL2.a)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${KESTRANE_WEB_PREFIX}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${KESTRANE_WEB_PREFIX}/lib/libBulletDynamics.a ${KESTRANE_WEB_PREFIX}/lib/libBulletCollision.a
  ${KESTRANE_WEB_PREFIX}/lib/libLinearMath.a)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE -lopenal)
# No threads in the browser: what the desktop hands to a worker runs on the main loop.
add_library(Threads::Threads INTERFACE IMPORTED)
add_compile_definitions(KESTRANE_NO_THREADS)

# Exceptions carry the game's error messages (a broken save file, a bad option) as on the desktop.
add_compile_options(-fwasm-exceptions)
# engine/core/Coroutine.h takes the coroutine types from <experimental/coroutine> on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
