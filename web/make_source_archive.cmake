# Packs the source the page folder is built from, under one top folder:
# git's tracked files when the source is a git work tree; otherwise the list
# an unpacked archive carries (source-files.txt), so that a tree unpacked
# from the archive packs the same files again. Packed again only when a file
# or the list has changed.
#   cmake -DSOURCE=... -DARCHIVE=....tar.gz -DTOP=gomoku-VERSION -DWORK=... -P make_source_archive.cmake
set(list_name source-files.txt)

set(files "")
set(git_error "git not found")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files
                  WORKING_DIRECTORY ${SOURCE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE git_error
                  ERROR_STRIP_TRAILING_WHITESPACE)
  # (A tree unpacked inside another work tree has no tracked files of its own.)
  if(status EQUAL 0 AND NOT listed STREQUAL "")
    set(origin "git's tracked files")
    if(listed MATCHES ";")
      message(FATAL_ERROR "The source archive cannot take a file name with a \";\" in it (from ${origin})")
    endif()
    string(REPLACE "\n" ";" files "${listed}")
  endif()
endif()
if(NOT origin)
  if(NOT EXISTS ${SOURCE}/${list_name})
    message(FATAL_ERROR "The page folder's source archive is made of git's tracked files or of the "
                        "archive's own ${list_name}, and ${SOURCE} has neither "
                        "(git: ${git_error}). Build the page folder from a git clone or an unpacked source archive.")
  endif()
  set(origin ${SOURCE}/${list_name})
  file(STRINGS ${SOURCE}/${list_name} files)
endif()

# A file deleted and not yet committed is no longer part of the source.
set(kept "")
foreach(file IN LISTS files)
  if(file STREQUAL "" OR file STREQUAL list_name)
    continue()
  endif()
  # git quotes names with unusual characters.
  if(file MATCHES "^\"" OR file MATCHES "\\\\")
    message(FATAL_ERROR "The source archive cannot take the file name ${file} (from ${origin})")
  endif()
  if(EXISTS ${SOURCE}/${file} AND NOT IS_DIRECTORY ${SOURCE}/${file})
    list(APPEND kept ${file})
  endif()
endforeach()
list(SORT kept)
list(LENGTH kept count)
if(count EQUAL 0)
  message(FATAL_ERROR "No source files in ${origin}")
endif()

set(contents "")
foreach(file IN LISTS kept)
  file(SHA256 ${SOURCE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(SHA256 signature "${TOP}\n${contents}")
set(stamp ${WORK}/source-archive.sha256)
if(EXISTS ${ARCHIVE} AND EXISTS ${stamp})
  file(READ ${stamp} packed)
  if(packed STREQUAL signature)
    return()
  endif()
endif()

set(stage ${WORK}/source-archive)
file(REMOVE_RECURSE ${stage})
foreach(file IN LISTS kept)
  get_filename_component(folder ${file} DIRECTORY)
  file(COPY ${SOURCE}/${file} DESTINATION ${stage}/${TOP}/${folder})
endforeach()
list(JOIN kept "\n" listing)
file(WRITE ${stage}/${TOP}/${list_name} "${listing}\n")
# In the list's order, the list first.
list(PREPEND kept ${list_name})
list(TRANSFORM kept PREPEND ${TOP}/)
list(JOIN kept "\n" members)
file(WRITE ${stage}/members "${members}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${ARCHIVE}.new --mtime=2000-01-01 --files-from=members
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${ARCHIVE}.new ${ARCHIVE})
file(REMOVE_RECURSE ${stage})
file(WRITE ${stamp} "${signature}")
message(STATUS "Packed ${count} files of ${origin} into ${ARCHIVE}")
