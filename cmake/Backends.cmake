# Backends chosen by name. A family (the device behind the platform services,
# the console behind the text edition) is an interface target plus one library
# per backend, named <prefix><backend>. A program names its backend with
# gomoku_use_backend(); every library that calls the family then pulls that
# backend in after itself on the link line, so the order of
# target_link_libraries does not matter. Two backends of one family in one
# program are refused by CMake when it generates the build.

# interface: the target that callers of the family link; prefix: what the
# backend's name is appended to for its library.
function(gomoku_backend_family interface family prefix)
  set(chosen $<TARGET_PROPERTY:GOMOKU_${family}_BACKEND>)
  target_link_libraries(${interface} INTERFACE $<$<BOOL:${chosen}>:${prefix}${chosen}>)
  set_property(GLOBAL PROPERTY GOMOKU_${family}_PREFIX ${prefix})
endfunction()

function(gomoku_declare_backend library family backend)
  set_property(TARGET ${library} PROPERTY INTERFACE_GOMOKU_${family}_BACKEND ${backend})
  set_property(TARGET ${library} APPEND PROPERTY COMPATIBLE_INTERFACE_STRING
                                                 GOMOKU_${family}_BACKEND)
endfunction()

function(gomoku_use_backend program family backend)
  get_property(prefix GLOBAL PROPERTY GOMOKU_${family}_PREFIX)
  if(NOT TARGET ${prefix}${backend})
    message(FATAL_ERROR "${program}: no ${family} backend named '${backend}'")
  endif()
  set_property(TARGET ${program} PROPERTY GOMOKU_${family}_BACKEND ${backend})
  target_link_libraries(${program} PRIVATE ${prefix}${backend})
endfunction()
