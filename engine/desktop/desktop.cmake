# The desktop backends: the SDL2 window and loop, the OpenGL renderer, SDL audio and the
# device input layer. Included from engine/CMakeLists.txt; the engine library itself never
# sees SDL or OpenGL, so headless builds and tests stay free of them.
# Only the game links it: builds without the app (the ThreadSanitizer one) skip it.
if(NOT WASHER_APP)
  return()
endif()
if(NOT EMSCRIPTEN)  # cmake/web.cmake gives both in the browser build
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
endif()
find_path(WASHER_STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb PATH_SUFFIXES stb REQUIRED)

file(GLOB engine_desktop_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
# The browser build adds the page's side of the platform (engine/web).
if(EMSCRIPTEN)
  file(GLOB engine_web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../web/*.cpp)
  list(APPEND engine_desktop_sources ${engine_web_sources})
endif()
add_library(engine_desktop STATIC ${engine_desktop_sources})
target_include_directories(engine_desktop PUBLIC ${PROJECT_SOURCE_DIR})
# stb is third-party code compiled into our files: keep its warnings out of ours.
target_include_directories(engine_desktop SYSTEM PRIVATE ${WASHER_STB_INCLUDE_DIR})
target_link_libraries(engine_desktop PUBLIC engine PRIVATE SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
target_compile_definitions(engine_desktop PUBLIC
  WASHER_DEFAULT_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
# Pictures are packed by zlib on the desktop; the browser build keeps stb's own deflate
# (Emscripten's zlib is a port it would have to download).
if(NOT EMSCRIPTEN)
  find_package(ZLIB REQUIRED)
  target_link_libraries(engine_desktop PRIVATE ZLIB::ZLIB)
  target_compile_definitions(engine_desktop PRIVATE WASHER_PNG_ZLIB=1)
endif()
