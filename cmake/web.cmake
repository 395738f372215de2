# The browser build (Emscripten): included first when the tool chain is Emscripten's. The
# libraries the desktop build finds on the system come from elsewhere here: header-only ones
# are copied from Debian's -dev packages (the system's /usr/include cannot be on the path
# beside Emscripten's own C library), SDL2 is the one scripts/web_sdl2.sh built, and WebGL2
# stands in for OpenGL.
set(WASHER_WEB_SDL2 "${PROJECT_SOURCE_DIR}/build-web/sdl2" CACHE PATH "SDL2 built for the browser")
set(WASHER_WEB_OUT "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Where the page and its files go")

set(_third "${CMAKE_BINARY_DIR}/third_party/include")
file(MAKE_DIRECTORY "${_third}/stb")
file(COPY /usr/include/nlohmann DESTINATION "${_third}")
file(COPY /usr/include/tiny_gltf.h DESTINATION "${_third}")
file(GLOB _stb /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h
  /usr/include/stb/stb_truetype.h /usr/include/stb/stb_rect_pack.h)
file(COPY ${_stb} DESTINATION "${_third}/stb")
foreach(_h nlohmann/json.hpp tiny_gltf.h stb/stb_image.h stb/stb_truetype.h)
  if(NOT EXISTS "${_third}/${_h}")
    message(FATAL_ERROR "web: ${_h} is missing (run scripts/setup.sh)")
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_third}")
set(nlohmann_json_FOUND TRUE)
set(WASHER_TINYGLTF_INCLUDE_DIR "${_third}" CACHE PATH "" FORCE)
set(WASHER_STB_INCLUDE_DIR "${_third}/stb" CACHE PATH "" FORCE)

if(NOT EXISTS "${WASHER_WEB_SDL2}/lib/libSDL2.a")
  message(FATAL_ERROR "web: no SDL2 for the browser in ${WASHER_WEB_SDL2} (run scripts/web_sdl2.sh)")
endif()
add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${WASHER_WEB_SDL2}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${WASHER_WEB_SDL2}/include/SDL2")
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
# Ahead of Emscripten's own (old) SDL headers, which its compiler puts on the system path.
include_directories(BEFORE "${WASHER_WEB_SDL2}/include/SDL2")

# Threads: the services answer on threads of their own, as on the desktop (web workers over
# shared memory; the page is served cross-origin isolated). Exceptions are the WebAssembly
# ones (the JavaScript emulation costs every call); SSE2 code runs on WebAssembly SIMD.
string(APPEND CMAKE_CXX_FLAGS " -pthread -fwasm-exceptions -msimd128 -msse2"
  " -include ${PROJECT_SOURCE_DIR}/engine/web/libcxx_compat.h")
string(APPEND CMAKE_C_FLAGS " -pthread")
set(THREADS_PREFER_PTHREAD_FLAG ON)
