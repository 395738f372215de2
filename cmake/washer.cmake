# Shared build settings: warnings, sanitizers and the helper that turns a module folder
# into a library.

add_library(washer_options INTERFACE)
target_compile_options(washer_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wno-missing-field-initializers)
if(WASHER_WERROR)
  target_compile_options(washer_options INTERFACE -Werror)
endif()
find_package(Threads REQUIRED)
target_link_libraries(washer_options INTERFACE Threads::Threads)

if(WASHER_SANITIZE STREQUAL "address")
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(WASHER_SANITIZE STREQUAL "thread")
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT WASHER_SANITIZE STREQUAL "")
  message(FATAL_ERROR "WASHER_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(_san)
  target_compile_options(washer_options INTERFACE ${_san})
  target_link_options(washer_options INTERFACE ${_san})
endif()

# washer_module(NAME [DEPS targets...] [PRIVATE_DEPS targets...] [EXCLUDE regex])
# Every .cpp below the module's folder goes into one static library; headers are included
# by module path ("engine/object.h").
function(washer_module name)
  cmake_parse_arguments(M "" "EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(NOT sources)
    # A module with headers only so far: still a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE washer_options ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC washer_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()
