# Dependencies stop the configure step with the Debian package that provides
# them and the script that installs it, instead of CMake's generic message.

macro(gomoku_require_package name debian_package)
  find_package(${name} QUIET ${ARGN})
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} not found: install the Debian package ${debian_package} "
                        "(./run.sh and scripts/install-deps.sh install it).")
  endif()
endmacro()

macro(gomoku_require_pkg_config prefix module debian_package)
  gomoku_require_package(PkgConfig pkg-config)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR "${module} not found by pkg-config: install the Debian package "
                        "${debian_package} (./run.sh and scripts/install-deps.sh install it).")
  endif()
endmacro()
