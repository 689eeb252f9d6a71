# Fails when a file of a layer includes a header of a layer it does not build on:
#   cmake -DRULES=<rules.txt> -DANALYZER=<analyzer folder> -P check_layers.cmake
# RULES has one line per layer, "<layer>:<layers it may include, comma-separated>:<toolkit?>",
# written by analyzer/CMakeLists.txt. Checked: src/<layer>/ and tests/<layer>/.
# The compiler refuses such an include as well; this says which rule it breaks.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${RULES}" rules)
set(layers)
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 layer)
  list(GET parts 1 may_use)
  list(GET parts 2 toolkit)
  string(REPLACE "," ";" may_use "${may_use}")
  list(APPEND layers ${layer})
  set(may_use_${layer} ${may_use})
  set(toolkit_${layer} ${toolkit})
endforeach()

set(broken)
foreach(layer IN LISTS layers)
  list(REMOVE_ITEM may_use_${layer} ${layer})
  string(REPLACE ";" ", " below "${may_use_${layer}}")
  if(below STREQUAL "")
    set(below "nothing")
  endif()
  file(GLOB_RECURSE files
    "${ANALYZER}/src/${layer}/*.hpp" "${ANALYZER}/src/${layer}/*.cpp"
    "${ANALYZER}/tests/${layer}/*.hpp" "${ANALYZER}/tests/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH shown "${ANALYZER}/.." "${file}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      set(why "")
      if(header MATCHES "(^|/)\\.\\./")
        set(why "reaches out of its folder; name a header as \"<layer>/<file>\"")
      elseif(header MATCHES "^(imgui|GLFW/|GL/)" AND NOT toolkit_${layer})
        set(why "${layer} is below the toolkit: only ui and the layers above it may use it")
      elseif(header MATCHES "^([a-z_]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(target IN_LIST layers AND NOT target STREQUAL layer AND NOT target IN_LIST may_use_${layer})
          set(why "${layer} builds on ${below} only")
        endif()
      endif()
      if(why)
        list(APPEND broken "  ${shown} includes \"${header}\": ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(LENGTH broken count)
  string(REPLACE ";" "\n" broken "${broken}")
  message(FATAL_ERROR "Layer rule: each folder of src/ includes only its own headers and those of "
                      "the layers below it (README.md, \"Working on the code\"). ${count} include(s) break it:\n"
                      "${broken}\n")
endif()
