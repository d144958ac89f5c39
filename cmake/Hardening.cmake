# Debian's hardening flags (the set `dpkg-buildflags` gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all), each only where the compiler and
# the target take it: -fcf-protection exists for x86 only, and
# -fstack-clash-protection not for every target, so a flag is tried first.
# Fortified functions want optimisation: a Debug build goes without them.
option(GOMOKU_HARDENING "Build with Debian's hardening flags" OFF)
if(NOT GOMOKU_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

# The format checks go together: -Werror=format-security alone is ignored.
foreach(flags -fstack-protector-strong -fstack-clash-protection -fcf-protection "-Wformat -Werror=format-security"
              -fPIE)
  string(MAKE_C_IDENTIFIER "GOMOKU_CXX_ACCEPTS${flags}" accepted)
  check_cxx_compiler_flag("${flags}" ${accepted})
  if(${accepted})
    separate_arguments(options UNIX_COMMAND "${flags}")
    add_compile_options(${options})
  endif()
endforeach()
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)

# Programs are position independent (-pie), as Debian's are.
foreach(flag -pie -Wl,-z,relro -Wl,-z,now)
  string(MAKE_C_IDENTIFIER "GOMOKU_LINKER_ACCEPTS${flag}" accepted)
  check_linker_flag(CXX ${flag} ${accepted})
  if(${accepted} AND flag STREQUAL "-pie")
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
  elseif(${accepted})
    add_link_options(${flag})
  endif()
endforeach()
