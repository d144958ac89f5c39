# Debian's emscripten for the web preset. Its JavaScript tools find the node
# modules Debian ships (acorn and others) only through NODE_PATH, so every
# compile and link is started with it set.
set(GOMOKU_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where Debian's emscripten package lives")
if(NOT EXISTS ${GOMOKU_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  message(FATAL_ERROR "emscripten not found in ${GOMOKU_EMSCRIPTEN_ROOT}: install the Debian package "
                      "emscripten (./run.sh web and scripts/install-deps.sh web install it).")
endif()

# The folder holding acorn, as its package lists it.
execute_process(COMMAND dpkg -L node-acorn OUTPUT_VARIABLE acorn_files ERROR_QUIET)
set(node_modules /usr/share/nodejs)
string(REGEX MATCH "[^\n]*/acorn\n" acorn_folder "${acorn_files}\n")
if(acorn_folder)
  string(STRIP "${acorn_folder}" acorn_folder)
  get_filename_component(node_modules ${acorn_folder} DIRECTORY)
endif()
set(ENV{NODE_PATH} ${node_modules})
set(launcher ${CMAKE_COMMAND} -E env NODE_PATH=${node_modules})
set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
set(CMAKE_C_LINKER_LAUNCHER ${launcher})
set(CMAKE_CXX_LINKER_LAUNCHER ${launcher})

include(${GOMOKU_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
