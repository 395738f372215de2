# The game as a page: build-web/washer.js, washer.wasm, washer.worker.js, washer.data (the
# shipped content and the UI font, packed) and index.html with the page's script beside them.
# Included from app/CMakeLists.txt in the browser build.
set_target_properties(game_app PROPERTIES OUTPUT_NAME washer SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${WASHER_WEB_OUT}")
# A font the UI reads by its desktop path: packed at that path.
set(_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(game_app PRIVATE
  -pthread -fexceptions
  # A few workers are made with the page and load the module beside the game's start instead
  # of holding main() back; the threads beyond them have theirs made as they start. Every
  # worker made up front slows the start down (its module is posted to it, and it loads while
  # the game starts), and the start's own threads have theirs ready before they are asked
  # anything. A start that waits on a thread at once has the page make them all first
  # (web/page.js).
  -sPTHREAD_POOL_SIZE=8 -sPTHREAD_POOL_DELAY_LOAD=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
  # What SDL's browser backend calls in Emscripten's library (its own port asks for them; a
  # file, as the names begin with a dollar sign the shell would eat).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_funcs.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_washer_check_save','_washer_button_rect']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','IDBFS','ENV','addRunDependency','removeRunDependency']"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  # The content's sources (the models' and the catalogue's generators, the build's list)
  # stay home.
  "--exclude-file=*.cpp" "--exclude-file=*.h" "--exclude-file=*CMakeLists.txt"
  "--exclude-file=*.py"
  "--preload-file=${_font}@${_font}")
# The page and its script are copied whenever they change, not only when the game is linked.
set(_page_files)
foreach(_f index.html page.js)
  add_custom_command(OUTPUT "${WASHER_WEB_OUT}/${_f}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/web/${_f}"
      "${WASHER_WEB_OUT}/${_f}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${_f}")
  list(APPEND _page_files "${WASHER_WEB_OUT}/${_f}")
endforeach()
add_custom_target(game_page ALL DEPENDS ${_page_files})
