// tinygltf's implementation, compiled once into the engine (and so under the tests'
// sanitizers and the fuzzer's coverage). Its options are set for the whole engine in
// engine/CMakeLists.txt: JSON through nlohmann, images through engine/image_decoder, no file
// access of its own.
// Its writers use file streams even when it is told to keep off the file system.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
