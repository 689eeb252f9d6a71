# The release date: SOURCE_DATE_EPOCH wins, else the last commit's day, else today.
#   cmake -DWORK=<scratch folder> -P release_date_test.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/release_date.cmake")
find_program(GIT git REQUIRED)
file(REMOVE_RECURSE "${WORK}")
set(repo "${WORK}/sources")
set(plain "${WORK}/unpacked")
file(MAKE_DIRECTORY "${repo}" "${plain}")

function(git)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
            "GIT_AUTHOR_DATE=2003-04-05T23:30:00Z" "GIT_COMMITTER_DATE=2003-04-05T23:30:00Z" ${GIT} -C "${repo}" ${ARGN}
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "git ${ARGN}: ${error}")
  endif()
endfunction()
git(init -q)
file(WRITE "${repo}/a.txt" "a\n")
git(add a.txt)
git(commit -q -m one)

set(ENV{SOURCE_DATE_EPOCH} "")
string(TIMESTAMP today "%Y-%m-%d" UTC)
# <SOURCE_DATE_EPOCH>|<folder>|<date>
foreach(case "|${repo}|2003-04-05" "1000000000|${repo}|2001-09-09" "|${plain}|${today}" "86399|${plain}|1970-01-01")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 epoch)
  list(GET parts 1 folder)
  list(GET parts 2 want)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  bc_release_date(got "${folder}")
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "SOURCE_DATE_EPOCH=\"${epoch}\" in ${folder}: ${got}, expected ${want}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
