# One test executable per layer (tests/<layer>/*.cpp), linking that layer's
# library: the layers it builds on come along, none above it does. On Linux each
# test case is a ctest entry of its own; under Wine each executable runs as one.
# Debian's GoogleTest library is built for the host: other targets build their own.
if(WIN32 OR CMAKE_CROSSCOMPILING)
  if(NOT TARGET gtest)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(BC_GTEST gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(BC_GTEST GTest::gtest GTest::gtest_main)
endif()
if(NOT WIN32)
  include(GoogleTest)
endif()

# The headless toolkit context of the tests of toolkit layers.
if(TARGET bc_ui)
  add_library(bc_gui_harness STATIC ${CMAKE_CURRENT_LIST_DIR}/support/gui/harness.cpp)
  target_include_directories(bc_gui_harness PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
  target_link_libraries(bc_gui_harness PUBLIC bc_ui)
  bc_warnings(bc_gui_harness)
endif()

foreach(area IN LISTS BC_LAYER_NAMES)
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${area}/*.cpp)
  # Tests of one system's behaviour only: *_posix_test.cpp and *_win32_test.cpp.
  list(FILTER test_src EXCLUDE REGEX "_${OTHER_PLATFORM}_test\\.cpp$")
  if(BC_LEFT_OUT)
    list(FILTER test_src EXCLUDE REGEX "${BC_LEFT_OUT}")
  endif()
  if(NOT test_src)
    continue()
  endif()
  set(target test_${area})
  add_executable(${target} ${test_src})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/support)
  bc_warnings(${target})
  target_link_libraries(${target} PRIVATE bc_${area} ${BC_GTEST})
  if(BC_TOOLKIT_${area})
    target_link_libraries(${target} PRIVATE bc_gui_harness)
  endif()
  if(WIN32)
    add_test(NAME ${target} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES TIMEOUT 900)
  else()
    # Listing the cases runs the sanitized executable on a busy machine: give it time.
    # Programs of another architecture are listed when the tests run, so the build
    # never needs to start them.
    set(discovery POST_BUILD)
    if(CMAKE_CROSSCOMPILING)
      set(discovery PRE_TEST)
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE ${discovery} PROPERTIES TIMEOUT 900)
  endif()
endforeach()

# Fonts the font tests copy into a folder of their own (Wine reaches the host's files through Z:).
foreach(target IN ITEMS test_platform test_ui)
  if(NOT TARGET ${target})
    continue()
  endif()
  if(WIN32)
    target_compile_definitions(${target} PRIVATE BC_TEST_FONT_DIR="Z:/usr/share/fonts")
  else()
    target_compile_definitions(${target} PRIVATE BC_TEST_FONT_DIR="/usr/share/fonts")
  endif()
endforeach()

# The layer check itself, on a small tree of its own.
add_test(NAME LayerCheck.NamesEveryIncludeAgainstTheLayers
         COMMAND ${CMAKE_COMMAND} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer_check_test
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_layers_test.cmake)
add_test(NAME ReleaseDate.SourceDateEpochElseLastCommitElseToday
         COMMAND ${CMAKE_COMMAND} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/release_date_test
                 -P ${CMAKE_SOURCE_DIR}/cmake/release_date_test.cmake)
