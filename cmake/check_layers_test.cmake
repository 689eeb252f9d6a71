# The layer check on a tree of two layers: includes downwards pass; an include
# upwards, one through "../" and a toolkit header below the toolkit are each named.
#   cmake -DWORK=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
set(check "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/rules.txt" "low:low:FALSE\nhigh:high,low:TRUE\n")

function(run_check out_result out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${WORK}/rules.txt -DANALYZER=${WORK}/analyzer -P "${check}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  # The message is wrapped to the terminal: compare with single spaces.
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

file(WRITE "${WORK}/analyzer/src/low/a.hpp" "#include \"low/b.hpp\"\n#include <vector>\n")
file(WRITE "${WORK}/analyzer/src/high/c.cpp" "#include \"high/c.hpp\"\n#include \"low/a.hpp\"\n#include <imgui.h>\n")
file(WRITE "${WORK}/analyzer/tests/high/c_test.cpp" "#include \"low/a.hpp\"\n#include \"support/temp_dir.hpp\"\n")
run_check(result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "includes that follow the layers were refused: ${text}")
endif()

file(WRITE "${WORK}/analyzer/src/low/up.hpp" "#pragma once\n  #  include \"high/c.hpp\"\n")
file(WRITE "${WORK}/analyzer/tests/low/up_test.cpp" "#include <imgui.h>\n#include \"../high/c.hpp\"\n")
run_check(result text)
if(result EQUAL 0)
  message(FATAL_ERROR "includes against the layers passed")
endif()
foreach(expected
    "3 include(s) break it"
    "analyzer/src/low/up.hpp includes \"high/c.hpp\": low is the bottom layer"
    "analyzer/tests/low/up_test.cpp includes \"imgui.h\": low is below the toolkit"
    "analyzer/tests/low/up_test.cpp includes \"../high/c.hpp\": reaches out of its folder")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in: ${text}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
