# The computer's levels, 0 to GOMOKU_HIGHEST_LEVEL, as the engine defines
# them (engine/include/engine/level_play.h), for the manual pages and the
# pages' level choosers.
file(STRINGS ${PROJECT_SOURCE_DIR}/engine/include/engine/level_play.h highest_level_line
     REGEX "^inline constexpr int highestLevel = [0-9]+")
if(NOT highest_level_line MATCHES "= ([0-9]+)")
  message(FATAL_ERROR "engine/include/engine/level_play.h defines no highestLevel")
endif()
set(GOMOKU_HIGHEST_LEVEL ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/engine/include/engine/level_play.h)
