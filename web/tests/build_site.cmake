# Configures and builds the web preset: the page folder the browser tests
# play. Run with cmake -DSOURCE_DIR=... -P build_site.cmake.
foreach(step "--preset;web" "--build;--preset;web;-j;4")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "cmake ${step} failed (${result})")
  endif()
endforeach()
